/*
 * Shows the start screen of an app that is not activated and decides where activation goes on.
 * Appearing asks the client whether an account migration is available, and the activate button
 * only sets isLoading. The view model joins both facts and sets showNextView once both are there;
 * the hidden link then picks its destination from the stored answer. Models must come from make(),
 * because the joining subscription is set up there and not in the constructor.
 */
#include "VestrelOneApp/Activation/OneAppNotActivatedView.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/Activation/NotActivatedView.h"
#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Activation/ActivationNextSteps.h"
#include "VestrelOneApp/Activation/QRCodeQuestionnaireView.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <tuple>

namespace hvk {

std::shared_ptr<OneAppNotActivatedViewModel> OneAppNotActivatedViewModel::make() {
    return make(Container::shared().resolve<FuturaeProtocol>(), oneapp::resolveMainQueue());
}

// Works in two steps because weak_from_this gives an empty pointer until a shared_ptr owns the
// object. Subscribing inside the constructor would leave the callback with a dead pointer, and a
// tap on activate would load forever.
std::shared_ptr<OneAppNotActivatedViewModel> OneAppNotActivatedViewModel::make(
    std::shared_ptr<FuturaeProtocol> futuraeClient, SchedulerPtr mainQueue) {
    auto model = std::make_shared<OneAppNotActivatedViewModel>(std::move(futuraeClient), std::move(mainQueue));
    model->observeBackupAvailability();
    auto& attempts = OneAppAuthAttemptManager::shared();
    // The flag is used up here: clearing it before the alert is requested means that the next
    // model made does not report the same interrupted activation again.
    if (attempts.interruptedActivationUndone) {
        attempts.interruptedActivationUndone = false;
        model->showInterruptedActivation = true;
    }
    return model;
}

// In the initializers the name mainQueue means the parameter, which hides the member. A null queue
// is replaced by the resolved one, so receiveOn gets a scheduler either way.
OneAppNotActivatedViewModel::OneAppNotActivatedViewModel(std::shared_ptr<FuturaeProtocol> futuraeClient,
                                                         SchedulerPtr mainQueue)
    : futuraeClient(std::move(futuraeClient))
    , mainQueue(mainQueue ? std::move(mainQueue) : oneapp::resolveMainQueue()) {}

// The result is kept as an optional, where empty means that no answer has come yet. Asking again
// does not clear an earlier answer, so a tap during a repeated request goes on with the value
// already known.
void OneAppNotActivatedViewModel::checkBackupAvailability() {
    std::weak_ptr<OneAppNotActivatedViewModel> weak = weak_from_this();
    futuraeClient->isAccountMigrationAvailable()
        .receiveOn(mainQueue)
        .sink([weak](const bool& available) {
            if (auto self = weak.lock())
                self->isBackupAvailable = available;
        })
        .store(cancellables);
}

void OneAppNotActivatedViewModel::observeBackupAvailability() {
    std::weak_ptr<OneAppNotActivatedViewModel> weak = weak_from_this();
    // The push waits for both the tap and the answer, whichever comes last.
    isBackupAvailable.publisher()
        .combineLatest(isLoading.publisher())
        .receiveOn(mainQueue)
        .sink([weak](const std::tuple<std::optional<bool>, bool>& pair) {
            auto self = weak.lock();
            // Tests whether an answer exists, not whether it is true. The pair (empty, true) is a
            // tap still waiting and (false, false) an answer without a tap; (false, true) passes
            // and leads to the questionnaire.
            if (!self || !std::get<0>(pair) || !std::get<1>(pair))
                return;
            // Resetting the tap ends the overlay and arms the button for a later return to this
            // screen. It also emits a new pair, which the check above stops because its second
            // part is false.
            self->isLoading = false;
            self->showNextView = true;
        })
        .store(cancellables);
}

AnyView OneAppNotActivatedView::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return OneAppNotActivatedViewModel::make(); });
    std::weak_ptr<OneAppNotActivatedViewModel> weak = model;
    // A pointer to member lets one lambda serve all three flags of the screen. These bindings hold
    // the model strongly, while the button and appear callbacks hold it weakly.
    auto binding = [model](Published<bool> OneAppNotActivatedViewModel::*member) {
        return Binding<bool>([model, member] { return ((*model).*member).value(); },
                             [model, member](bool value) { (*model).*member = value; });
    };
    AnyView screen = NotActivatedView{
        ButtonConfiguration{L10n::generic_activate(),
                            [weak] {
                                if (auto self = weak.lock())
                                    self->isLoading = true;
                            }},
        [weak] {
            if (auto self = weak.lock())
                self->showCallHotlineOverlay = true;
        }};
    screen = loadingOverlay(screen.navigationBarBackButtonHidden(), {model->isLoading.value()}, 0);
    screen = callHotlineOverlay(screen, binding(&OneAppNotActivatedViewModel::showCallHotlineOverlay));
    screen = screen.alert(L10n::authentication_activation_failed_title(),
                          binding(&OneAppNotActivatedViewModel::showInterruptedActivation),
                          {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                       [weak] {
                                           if (auto self = weak.lock())
                                               self->showInterruptedActivation = false;
                                       }}},
                          L10n::authentication_activation_general_error_description());
    // Asked each time the screen appears, also when the user comes back to it.
    screen = screen.onAppear([weak] {
        if (auto self = weak.lock())
            self->checkBackupAvailability();
    });
    // The destination is chosen from the answer when the link is taken.
    return hiddenNavigationLink(screen, binding(&OneAppNotActivatedViewModel::showNextView),
                                [weak]() -> AnyView {
                                    // A model that is gone or an answer that is missing counts as
                                    // no backup, so the link has a destination in these cases too.
                                    auto self = weak.lock();
                                    if (self && self->isBackupAvailable.value().value_or(false))
                                        return activation::migrationEntryView();
                                    return QRCodeQuestionnaireView{};
                                })
        .accessibilityIdentifier("one_app_not_activated_screen");
}

namespace activation {

// Also the place where quitting an activation ends. Without the back button the user is not
// offered a way back into the activation just left.
AnyView notActivatedWelcomeView() {
    return AnyView(WelcomeView(OneAppNotActivatedView{})).navigationBarBackButtonHidden();
}

} // namespace activation

} // namespace hvk
