#pragma once
// A short HTML fragment of the bank's shown as native styled text through `HTMLToTextParser`: it
// flows and wraps with the surrounding text, and the whole text can carry one tap action. Links
// inside the fragment are not tappable on their own; no markup ever reaches the page.
#include "ui/RichText.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

/// The styled text the view shows for `html` (`HTMLToTextParser::render`).
AttributedText renderHtmlFragment(const std::string& html, std::optional<bool> boldInAccent = std::nullopt);

struct HtmlAttributedText {
    explicit HtmlAttributedText(std::string html, std::optional<bool> accent = std::nullopt,
                                std::function<void()> tapAction = nullptr)
        : content(std::move(html))
        , boldInAccent(accent)
        , action(std::move(tapAction)) {}

    std::string content;
    /// When true, runs inside "b" are also drawn in the accent colour.
    std::optional<bool> boldInAccent;
    /// Runs when the text is tapped.
    std::function<void()> action;

    friend bool operator==(const HtmlAttributedText& a, const HtmlAttributedText& b) {
        return a.content == b.content;
    }
    AnyView body() const;
};

} // namespace hvk
