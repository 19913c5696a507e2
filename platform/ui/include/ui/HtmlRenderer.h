#pragma once
// The element tree as HTML for the device page (classes of web/base.css). All text and
// attribute values are escaped; design tokens become CSS variables.
#include "ui/Element.h"

#include <string>
#include <string_view>

namespace hvk {

std::string renderHtml(const Element& root);
void renderHtml(const Element& root, std::string& out);

/// `text` escaped for HTML text and double-quoted attribute values.
void appendEscaped(std::string& out, std::string_view text);
/// `text` as a JSON string literal (with the quotes).
void appendJsonString(std::string& out, std::string_view text);

} // namespace hvk
