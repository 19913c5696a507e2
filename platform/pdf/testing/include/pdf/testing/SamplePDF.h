#pragma once
// Writes small, valid PDF documents: pages of a given size with a line of text and a coloured
// block each, and an optional title in the document information.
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
};

Data samplePDF(const SamplePDFOptions& options = {});

} // namespace hvk::fixtures
