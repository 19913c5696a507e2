#pragma once
// `InfoView`: a whole information screen: an information icon beside an optional bold title
// and a text in the bank's small HTML subset, in one list section, under a navigation title.
// Its top bar is the dynamic toolbar (needs the `NavigationModel` environment object).
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct InfoView {
    /// The navigation-bar title.
    std::string title;
    /// Bold, above the text; an empty text keeps the titled layout but shows no title.
    std::optional<std::string> textTitle = std::nullopt;
    /// In the HTML subset of `HtmlAttributedText`.
    std::optional<std::string> attributedText = std::nullopt;

    AnyView body() const;
};

} // namespace hvk
