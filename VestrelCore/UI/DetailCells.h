#pragma once
// Building blocks of detail and summary screens: the link to the stock-market information
// (`StockMarketInformationView`), a summary line (`SummaryRowView`), a title over a value
// (`VerticalDetailsCell`), the expandable groups' look (`CustomDisclosureGroupStyle`) and a small
// rounded title over a field that lights up while it is edited (`highlightedRoundedTitle`).
// The field underline is `BottomBorder` (`bottomBorder`).
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/Disclosure.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// Presents "//trading/stockMarketInformation" as a sheet with `url` as data. Needs a
/// `NavigationModel` in its environment.
struct StockMarketInformationView {
    URL url;

    AnyView body(ViewContext& cx) const;
};

/// The label column (80 points), the first value line and further lines; absent entries of
/// `bottomTexts` are skipped, `invertColors` swaps which lines are emphasised.
struct SummaryRowView {
    std::optional<std::string> title;
    std::optional<std::string> textTop;
    std::vector<std::optional<std::string>> bottomTexts;
    bool invertColors = false;

    AnyView body() const;
};

struct VerticalDetailsCell {
    std::string title;
    std::string value;
    /// What VoiceOver reads instead of `value`.
    std::optional<std::string> valueAccessibility;
    /// A note under the value.
    std::optional<std::string> description;

    AnyView body() const;
};

/// The header row with an expand or collapse text at its end; a tap toggles the group. With
/// `shouldHide` no header: only the content while expanded, driven by the caller's binding.
class CustomDisclosureGroupStyle final : public DisclosureGroupStyle {
public:
    explicit CustomDisclosureGroupStyle(bool shouldHide)
        : shouldHide(shouldHide) {}
    const bool shouldHide;

    AnyView makeBody(const Configuration& configuration, ViewContext& cx) const override;
};

AnyView customDisclosureGroupStyle(const AnyView& view, bool shouldHide);

/// `titleKey` shown verbatim in a pill above the content: `highlightColor` text on clear, and
/// `textColor` on `highlightColor` while `isEditing`.
struct HighlightedRoundedTitle {
    std::string titleKey;
    Color highlightColor;
    Color textColor;
    Binding<bool> isEditing;

    AnyView body(const AnyView& content) const;
};

AnyView highlightedRoundedTitle(const AnyView& view, std::string title, Color highlightColor, Color textColor,
                                Binding<bool> isEditing);

} // namespace hvk
