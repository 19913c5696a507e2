/*
 * Builds the error row and the section header that the credit screens have in common, so that
 * these look alike everywhere they are used.
 */
#include "Credits/CreditViewParts.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "ui/Views.h"

namespace hvk::credit_views {

// The reason under the title is fixed; callers vary just the illustration, the title and its
// colour. Paddings and the row background are left to them too.
AnyView errorRow(const std::string& illustration, const std::string& title, const Color& titleColor) {
    return AnyView(
        ImageTitleSubtitleSectionItem(assetImage(illustration), ColorAssets::graphicsIconStandard(), title,
                                      L10n::lm_details_credit_error_reason(), Typography::bodyStrongXS(),
                                      Typography::bodyMediumXS(), titleColor));
}

// The header trait lets screen readers announce the text as a heading, and the spacer holds it at
// the leading edge.
AnyView upperCaseHeader(const std::string& text) {
    return HStack({.alignment = VAlign::center},
                  {Text(uppercasedText(text))
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                   Spacer()})
        .accessibilityAddTraits(AccessibilityTraits::isHeader)
        .listRowBackground(ColorAssets::backgroundDefault())
        // Also under the safe areas, so no other colour shows beside the header in landscape.
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

} // namespace hvk::credit_views
