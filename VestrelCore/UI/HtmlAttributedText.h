#pragma once
// Text written in a small HTML subset, shown as formatted text. For now the markup is shown as
// its plain text; the source stays on the element ("html") for the page to format.
#include "ui/View.h"

#include <string>

namespace hvk {

struct HtmlAttributedText {
    std::string html;
    AnyView body() const;
};

} // namespace hvk
