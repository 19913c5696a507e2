/*
 * Lays out a title and a value at opposite ends of a row and gives the row one spoken label. Where
 * a spoken value is supplied, it stands in for the shown one both on the value text and in the
 * row's label.
 */
#include "VestrelCore/UI/HorizontalDetailsCell.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "ui/Views.h"

namespace hvk {

AnyView HorizontalDetailsCell::body() const {
    auto valueText = if_(Text(value).font(Typography::bodyRegularS()).multilineTextAlignment(TextAlignment::trailing),
                         valueAccessibility.has_value(), [spokenValue = valueAccessibility.value_or("")](
                                                             const AnyView& text) { return text.accessibilityLabel(spokenValue); });
    // With title "Amount", value "100 EUR" and spoken value "one hundred euros" this gives "Amount
    // one hundred euros"; without a spoken value it gives "Amount 100 EUR".
    const std::string spoken = title + " " + valueAccessibility.value_or(value);
    return HStack({.alignment = VAlign::center},
                  {Text(title)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .padding(Edges::bottom, 2),
                   Spacer(), valueText})
        .padding(Edges::vertical, 5)
        // One element for VoiceOver: the title, then what is read for the value.
        .transformElements([spoken](Element& e) {
            e.setAttribute("accessibilityElement", "combine");
            e.accessibilityLabel = spoken;
        });
}

} // namespace hvk
