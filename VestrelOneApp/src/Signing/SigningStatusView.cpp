/*
 * Tells the user that a signing or web login timed out or was cancelled. texts() derives the
 * localization keys and the picture from the status and the kind of session, and body() looks the
 * keys up and places the outcome buttons below.
 */
#include "VestrelOneApp/Signing/SigningStatusView.h"

#include "SigningOutcomeButtons.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

/// The key prefix of a kind of session: the web login's texts or the signing's of the kind.
std::string prefix(std::optional<FuturaeSessionInfo::SessionType> type) {
    using SessionType = FuturaeSessionInfo::SessionType;
    // An empty optional equals none of these values, so an unknown kind falls through to the
    // general signing texts.
    if (type == SessionType::login)
        return "authentication_web_login_";
    if (type == SessionType::payment)
        return "authentication_transaction_signing_payment_";
    if (type == SessionType::mdm)
        return "authentication_transaction_signing_mdm_";
    return "authentication_transaction_signing_";
}

} // namespace

// Returns keys, not translated texts; body() does the lookup.
SigningStatusView::Texts SigningStatusView::texts(StatusType status,
                                                  std::optional<FuturaeSessionInfo::SessionType> type) {
    // A timed out login gives "authentication_web_login_timeout_screen_", to which "title" and
    // "description" are added below. The keys are assembled at run time, so a search for a full
    // key will not lead here, and renaming one means changing these parts.
    const std::string screen =
        prefix(type) + (status == StatusType::timeout ? "timeout" : "cancelled") + "_screen_";
    // Timeout is tested first and wins over the kind of session: a payment that timed out shows
    // the timeout picture, and only a cancelled one shows the rejected payment. Other cancelled
    // sessions keep the warning.
    std::string_view image = Asset::Illustrations::Auth::Warning::size120x120;
    if (status == StatusType::timeout)
        image = Asset::Illustrations::Auth::Timeout::size120x120;
    else if (type == FuturaeSessionInfo::SessionType::payment)
        image = Asset::Illustrations::Auth::PaymentRejected::size120x120;
    // The string_view is copied into a string, so the result owns all three of its texts.
    return {screen + "title", screen + "description", std::string(image)};
}

AnyView SigningStatusView::body() const {
    const auto shown = texts(statusType, sessionInfoType);
    auto stack = VStack({.alignment = HAlign::leading},
                        {
                            // The frame goes around the picture, which keeps its own size.
                            ZStack({assetImage(shown.image)})
                                .frame(FrameSpec{.maxWidth = INFINITY})
                                .padding(Edges::vertical, 24)
                                .accessibilityIdentifier("signing_status_image"),
                            Text(L10n::lookup(shown.titleKey))
                                .font(Typography::titleStrongL())
                                .foregroundColor(ColorAssets::standardMain500())
                                .padding(Edges::bottom, 16)
                                .accessibilityIdentifier("signing_status_title"),
                            Text(L10n::lookup(shown.descriptionKey))
                                .font(Typography::bodyRegularM())
                                .foregroundColor(ColorAssets::typographyText())
                                .accessibilityIdentifier("signing_status_description"),
                            Spacer(),
                            signingOutcomeButtons(L10n::generic_close_voice(), dismissAction),
                        });
    // All the height it is offered, so that the buttons sit at the bottom.
    stack = stack.frame(
        FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY, .alignment = Alignment::topLeading});
    // The background goes on after the padding, so it covers the padded margin as well.
    return addBackgroundColor(paddingView(stack, false, Edges::all))
        .navigationBarHidden(true)
        .accessibilityIdentifier("signing_status_view");
}

} // namespace hvk
