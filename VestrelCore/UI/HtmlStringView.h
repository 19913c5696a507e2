#pragma once
// HTML the bank marks as such, shown as one non-editable block of text with one font and one
// colour imposed on all of it: the import keeps the text, its lines, underlines and the links the
// system can open (tapping one opens it), and drops every other tag, script, style and resource.
// When the import fails the view keeps what it showed before.
#include "ui/Style.h"
#include "ui/View.h"

#include <string>
#include <utility>

namespace hvk {

struct HtmlStringView {
    HtmlStringView(std::string html, Font font, Color fontColor)
        : html(std::move(html))
        , font(std::move(font))
        , fontColor(std::move(fontColor)) {}

    std::string html;
    Font font;
    Color fontColor;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
