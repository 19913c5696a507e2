#pragma once
// HTML shown in a plain web view (no navigation or UI delegate), loaded again with no base URL on
// every update of the view. The string comes from outside, so the page never gets it as it is:
// it is read by the HTML import first and only its text, lines, bold, italic, underline and
// openable links reach the page, which runs with page scripts off. Text the import cannot read
// (not UTF-8) loads the last document that could be read instead.
#include "ui/View.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

/// The page a plain web view is given for `html`: the imported text, every character escaped;
/// none when the import cannot read `html`.
std::optional<std::string> sanitizedHtmlDocument(std::string_view html);

struct HtmlStringWebView {
    explicit HtmlStringWebView(std::string html)
        : htmlString(std::move(html)) {}

    std::string htmlString;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
