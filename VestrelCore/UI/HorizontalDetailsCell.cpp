#include "VestrelCore/UI/HorizontalDetailsCell.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

AnyView HorizontalDetailsCell::body() const {
    auto valueText = if_(Text(value).font(Typography::bodyRegularS()).multilineTextAlignment(TextAlignment::trailing),
                         valueAccessibility.has_value(), [spokenValue = valueAccessibility.value_or("")](
                                                             const AnyView& text) { return text.accessibilityLabel(spokenValue); });
    const std::string spoken = title + " " + valueAccessibility.value_or(value);
    return HStack({.alignment = VAlign::center},
                  {Text(title)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .padding(Edges::bottom, 2),
                   // A stack of its own lets a long value wrap instead of widening the row; a
                   // word longer than the row (pasted text) is cut there instead of covering the title.
                   Spacer(), VStack({.alignment = HAlign::trailing, .spacing = 0}, {valueText}).clipShape(Rectangle())})
        .padding(Edges::vertical, 5)
        // One element for VoiceOver: the title, then what is read for the value.
        .transformElements([spoken](Element& e) {
            e.setAttribute("accessibilityElement", "combine");
            e.accessibilityLabel = spoken;
        });
}

} // namespace hvk
