#include "VestrelCore/UI/HtmlAttributedText.h"

#include "VestrelCore/UI/HTMLToTextParser.h"
#include "ui/Views.h"

namespace hvk {

AttributedText renderHtmlFragment(const std::string& html, std::optional<bool> boldInAccent) {
    return HTMLToTextParser::render(html, boldInAccent);
}

AnyView HtmlAttributedText::body() const {
    // Parsed on every evaluation: the fragments are short and nothing is cached.
    auto text = Text(HTMLToTextParser::render(content, boldInAccent)).accessibilityIdentifier("html_attributed_text");
    return text.onTapGesture([tap = action] {
        if (tap)
            tap();
    });
}

} // namespace hvk
