/*
 * Builds the closing buttons of a signing outcome screen in one of two forms, depending on the
 * login state. Both forms run the same action.
 */
#include "SigningOutcomeButtons.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "ui/Views.h"

namespace hvk {

AnyView signingOutcomeButtons(std::string loggedInTitle, std::function<void()> action) {
    // Wraps the action so that an empty one makes the button do nothing instead of throwing.
    auto run = [action] {
        if (action)
            action();
    };
    // Checked once per build: a later login or logout shows only when the view is built again.
    // loggedInTitle is used in this form only.
    if (AppCore::shared().isLoggedIn())
        return GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                            std::move(loggedInTitle), run);
    return VStack(
        {.alignment = HAlign::center},
        {
            Text(L10n::authentication_web_login_or_transaction_signing_close_app_hint_ios())
                .font(Typography::bodyRegularS())
                .foregroundColor(ColorAssets::typographyTextSecondary())
                .padding(Edges::bottom, 16)
                .accessibilityIdentifier("signing_close_app_hint"),
            GeneralButton::initWithTitle(
                ButtonScheme::secondary, ButtonSize::medium(),
                L10n::authentication_web_login_or_transaction_signing_continue_to_app_button(), run),
        });
}

} // namespace hvk
