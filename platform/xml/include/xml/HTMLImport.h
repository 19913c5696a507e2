#pragma once
// HTML read into styled text, as a text view shows imported HTML: the text of the document with
// its line structure (paragraphs, headings, list items, line breaks), bold, italic and underline,
// and links. Nothing else survives: no script, style, image or other resource, no attribute but a
// link's target, and only targets with a scheme the system opens (http, https, mailto, tel).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct ImportedRun {
    std::string text = {};
    bool bold = false, italic = false, underline = false;
    std::string link = {}; // the target of a link, empty for none
    friend bool operator==(const ImportedRun&, const ImportedRun&) = default;
};

/// The runs of `html`, neighbours of equal style joined; none when the text cannot be read
/// (it is not valid UTF-8).
std::optional<std::vector<ImportedRun>> importHTML(std::string_view html);

} // namespace hvk
