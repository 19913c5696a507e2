/*
 * Gives a screen of the activation a way out: a cancel button, a dialog that asks for confirmation
 * and a hidden link to the welcome screen. Cancel only opens the dialog; the destructive button
 * there runs quit, which resets the session and then sets the flag that drives the link. Both
 * flags are bindings owned by the caller.
 */
#include "VestrelOneApp/Activation/QuitActivationViewModifier.h"

#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

void QuitActivationViewModifier::quit(const Binding<bool>& quitActivation) {
    auto client = Container::shared().optional<OneAppAuthenticationProtocol>();
    // Captures copies, so it can still run after quit has returned. The flag comes last because it
    // triggers the push: the welcome screen then meets a state already reset.
    auto resets = [quitActivation, client] {
        AppCore::shared().logoutState = LogoutState::forcedLogout{};
        if (client)
            client->setMultiContractState(std::nullopt);
        quitActivation.set(true);
    };
    if (!client) {
        // Nothing to clear without a client; leaving must still work.
        resets();
        return;
    }
    client->clearUserActivationData(resets);
}

AnyView QuitActivationViewModifier::body(const AnyView& content) const {
    auto ask = showActionSheet;
    auto leave = quitActivation;
    AnyView screen = content;
    // Only the button depends on isVisible. The dialog and the link stay attached, so a quit
    // already confirmed can still navigate after the button is hidden.
    if (isVisible)
        screen = screen.toolbar({ToolbarItemAt(ToolbarPlacement::trailing,
                                               Button(L10n::generic_cancel(), [ask] { ask.set(true); })
                                                   .accessibilityIdentifier("quit_activation_button"))});
    screen = screen.confirmationDialog(
        L10n::authentication_quit_activation_action_sheet_title(), ask, TitleVisibility::visible,
        {AlertButton{L10n::generic_quit(), ButtonRole::destructive, [leave] { quit(leave); }},
         AlertButton{L10n::generic_cancel(), ButtonRole::cancel}});
    return hiddenNavigationLink(screen, leave, [] { return activation::notActivatedWelcomeView(); });
}

} // namespace hvk
