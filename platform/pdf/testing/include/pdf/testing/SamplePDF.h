#pragma once
// Writes small, valid PDF documents: pages of a given size with a line of text and a coloured
// block each, an optional title in the document information, and optionally a password.
#include "foundation/Data.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk::fixtures {

struct SamplePDFOptions {
    int pages = 1;
    /// The "Title" entry as a PDF text string; none leaves the entry out.
    std::optional<std::string> title = std::nullopt;
    /// Written as the "Title" value as it stands (a number, a name ...) when set.
    std::optional<std::string> rawTitleValue = std::nullopt;
    double width = 595;
    double height = 842;
    /// The pages' /Rotate.
    int rotate = 0;
    /// Text drawn on page n (from 1); none: "Page n".
    std::vector<std::string> pageTexts = {};
    /// Protected by a user password that is not empty (and not known to anyone): readers that
    /// try the empty password find the document locked.
    bool passwordProtected = false;
};

Data samplePDF(const SamplePDFOptions& options = {});

} // namespace hvk::fixtures
