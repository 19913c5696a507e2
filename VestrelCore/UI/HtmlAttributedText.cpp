#include "VestrelCore/UI/HtmlAttributedText.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "ui/Views.h"

namespace hvk {

AnyView HtmlAttributedText::body() const {
    const std::string source = html;
    return Text(strippingHtmlTags(html))
        .accessibilityIdentifier("html_attributed_text")
        .transformElements([source](Element& e) { e.setAttribute("html", source); });
}

} // namespace hvk
