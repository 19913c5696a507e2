/*
 * Builds the screen shown once a signing has gone through: an illustration, a title, a description
 * and a continue button. The view holds no state of its own and reads only the localized texts and
 * design assets. Its one link to the rest of the flow is dismissAction, which is handed unchanged
 * to the button row, so what leaving the screen means is decided by whoever builds the view.
 */
#include "VestrelOneApp/Signing/SigningSuccessView.h"

#include "SigningOutcomeButtons.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

AnyView SigningSuccessView::body() const {
    // The illustration's slot is 200 high with 24 of padding below it, so the title starts at
    // least 224 below the top of the stack on any screen width. The Spacer takes the free height
    // between the description and the buttons.
    return VStack({.alignment = HAlign::leading},
                  {
                      ZStack({assetImage(Asset::Illustrations::Onboarding::End::size343x201)})
                          .frame(FrameSpec{.height = 200, .maxWidth = INFINITY})
                          .padding(Edges::bottom, 24)
                          .accessibilityIdentifier("signing_success_image"),
                      Text(L10n::generic_success_title())
                          .font(Typography::titleStrongXL())
                          .foregroundColor(ColorAssets::standardMain500())
                          .padding(Edges::bottom, 16)
                          .accessibilityIdentifier("signing_success_title"),
                      Text(L10n::authentication_web_login_or_transaction_signing_success_description())
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::typographyText())
                          .accessibilityIdentifier("signing_success_description"),
                      Spacer(),
                      signingOutcomeButtons(L10n::generic_continue(), dismissAction),
                  })
        // All the height it is offered, so that the buttons sit at the bottom.
        .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY, .alignment = Alignment::topLeading})
        .padding(Edges::horizontal, 16)
        .padding(Edges::bottom, 48)
        .accessibilityIdentifier("signing_success_view");
}

} // namespace hvk
