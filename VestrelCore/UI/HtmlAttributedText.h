#pragma once
// A short HTML fragment of the bank's shown as native styled text: nine known tags style the runs,
// every other tag is dropped and all text is shown as text, never as markup. Markup that does not
// parse is shown as its plain source.
#include "ui/RichText.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

/// The styled text of `html`; bold runs in the accent colour when `boldInAccent` is true.
AttributedText renderHtmlFragment(const std::string& html, std::optional<bool> boldInAccent = std::nullopt);

struct HtmlAttributedText {
    explicit HtmlAttributedText(std::string html, std::optional<bool> accent = std::nullopt,
                                std::function<void()> tapAction = nullptr)
        : content(std::move(html))
        , boldInAccent(accent)
        , action(std::move(tapAction)) {}

    std::string content;
    std::optional<bool> boldInAccent;
    /// Runs when the text is tapped.
    std::function<void()> action;

    friend bool operator==(const HtmlAttributedText& a, const HtmlAttributedText& b) {
        return a.content == b.content;
    }
    AnyView body() const;
};

} // namespace hvk
