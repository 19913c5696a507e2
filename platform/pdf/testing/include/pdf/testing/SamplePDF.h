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
    /// An image drawn on the first page over the square from (100, 400) to (300, 600) points,
    /// with these entries in its dictionary (besides its length). Its samples are all 255 and are
    /// read inverted by the sample images ("/Decode [1 0]"): the square is black wherever they
    /// are drawn, also past the end of the few samples it holds.
    std::optional<std::string> imageEntries = std::nullopt;
    /// An image inside the first page's drawing instructions ("BI ... ID ... EI"), over the same
    /// square as `imageEntries` and with the same samples, with these entries.
    std::optional<std::string> inlineImageEntries = std::nullopt;
    /// The pages' drawing instructions compressed (Flate).
    bool compressedContents = false;
    /// "4 0obj" instead of "4 0 obj": the reader takes both.
    bool joinedObjectKeywords = false;
    /// Objects written after all others, numbered from `firstExtraObject(options)` on.
    std::vector<std::string> extraObjects = {};
};

/// The entries of a grey image of `width` x `height` samples, as `imageEntries` takes them.
std::string sampleImageEntries(unsigned long long width, unsigned long long height);
/// The number of the first of `options.extraObjects`.
int firstExtraObject(const SamplePDFOptions& options);

Data samplePDF(const SamplePDFOptions& options = {});

} // namespace hvk::fixtures
