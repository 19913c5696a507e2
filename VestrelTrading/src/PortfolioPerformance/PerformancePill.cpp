/*
 * Draws a short text as a rounded pill whose text and background colours depend only on the number
 * passed beside it. Padding comes before the background so that the tint surrounds the text.
 */
#include "PerformancePill.h"

#include "VestrelCore/Design/TokenColor.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk::portfolioviews {

AnyView performancePill(const std::string& text, const Decimal& value) {
    return Text(text)
        .padding(2)
        .foregroundColor(design::tokenColor(trendForegroundColor(value)))
        .font(Typography::bodyStrongS())
        .background(design::tokenColor(trendBackgroundColor(value)).opacity(0.15))
        .clipShape(RoundedRectangle(4, RoundedCornerStyle::continuous));
}

} // namespace hvk::portfolioviews
