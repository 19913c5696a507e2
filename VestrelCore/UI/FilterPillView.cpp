/*
 * Draws a filter's name beside a cross button that runs `action`; the padding precedes the
 * background, so the accent fill extends 10 beyond both.
 */
#include "VestrelCore/UI/FilterPillView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

AnyView FilterPillView::body() const {
    return HStack({.alignment = VAlign::center, .spacing = 3},
                  {Text(name), Button(action, Image::system("xmark")).accessibilityIdentifier("filter_pill_remove")})
        .padding(10)
        .foregroundColor(ColorAssets::backgroundSurface())
        .background(RoundedRectangle(8, RoundedCornerStyle::continuous).fill(ColorAssets::standardAccent500()));
}

} // namespace hvk
