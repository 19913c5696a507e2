/*
 * Shows the closing screen of an activation and starts the login behind its button. getStarted
 * does not navigate or report errors by itself: it passes the result of the login to the app core,
 * whose auth state then changes. The subscription made by observeAuthState sees that change and
 * either drops itself after a login or publishes a mapped error. The view reads the model's
 * loading flag, error and contract state to choose its content and overlays.
 */
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"

#include "ActivationSetupCommon.h"
#include "SessionStart.h"
#include "VestrelAuthenticationCore/Activation/ActivationSuccessView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "ui/Views.h"

namespace hvk {

OneAppActivationSuccessViewModel::OneAppActivationSuccessViewModel()
    : mainQueue(activation_setup::mainQueue())
    , appCore(activation_setup::appCoreClient())
    , authClient(Container::shared().resolve<OneAppAuthenticationProtocol>())
    , errorClient(Container::shared().resolve<OneAppAuthErrorProtocol>())
    , userDefaultsClient(activation_setup::userDefaultsClient())
    , sharedAppCore([]() -> AppCore& { return AppCore::shared(); }) {}

// Models must be created here and not with the constructor alone: observeAuthState uses
// weak_from_this, which is empty until a shared_ptr owns the object.
std::shared_ptr<OneAppActivationSuccessViewModel> OneAppActivationSuccessViewModel::make() {
    auto model = std::make_shared<OneAppActivationSuccessViewModel>();
    model->observeAuthState();
    model->multiContractState = model->authClient->multiContractState();
    return model;
}

void OneAppActivationSuccessViewModel::getStarted() {
    // A second login while one runs would share the one activation attempt.
    if (appCore.authState().isLoggedInCase() || isLoading.value())
        return;
    userDefaultsClient.setAppReactivationAfterDeviceChange(false);
    isLoading = true;
    // The sink gets a copy of this accessor instead of the model, and calls it when the login
    // completes.
    auto core = sharedAppCore;
    authClient->authenticateOnActivation()
        .receiveOn(mainQueue)
        .sink(
            [core](const Completion<AuthenticationError>& completion) {
                // Both branches end in the app core. A failure handed to setNotAuthenticated
                // carries its error, which is what makes the observer below call its error
                // handler. isLoading stays true after a success, which keeps the repeat guard
                // closed.
                if (completion.isFailure())
                    core().setNotAuthenticated(Error(completion.error()));
                else
                    core().validateSession();
            },
            [](const Void&) {})
        .store(cancellable);
}

void OneAppActivationSuccessViewModel::observeAuthState() {
    std::weak_ptr<OneAppActivationSuccessViewModel> weak = weak_from_this();
    authStateSubscription = activation_setup::observeSessionStart(
        appCore, mainQueue,
        [weak] {
            // Assigning an empty cancellable ends the observation, so later auth changes no longer
            // reach this model.
            if (auto self = weak.lock())
                self->authStateSubscription = AnyCancellable();
        },
        [weak](const Error& failure) {
            if (auto self = weak.lock()) {
                // Cleared so that "Get started" works again once the error page is left.
                self->isLoading = false;
                self->error = self->errorClient->mapError(failure);
            }
        });
}

AnyView OneAppActivationSuccessView::body(ViewContext& cx) const {
    using Model = OneAppActivationSuccessViewModel;
    auto model = cx.stateObject([] { return Model::make(); });
    std::weak_ptr<Model> weak = model;
    auto getStarted = [weak] {
        if (auto self = weak.lock())
            self->getStarted();
    };
    AnyView content;
    // Without a contract state this is a first activation and shows the plain success page; with
    // one, the page for an added contract. Both get the same button action.
    const auto state = model->multiContractState.value();
    // A switched contract ends like an added one: the same confirmation and the same login.
    if (!state)
        content = ActivationSuccessView(getStarted);
    else
        content = AddContractSuccessView{getStarted};
    content = content.navigationBarBackButtonHidden(true).accessibilityIdentifier("one_app_activation_success_view");
    content = loadingOverlay(content, {model->isLoading.value()}, 0);
    return oneAppAuthError(content, activation_setup::published(model, &Model::error));
}

} // namespace hvk
