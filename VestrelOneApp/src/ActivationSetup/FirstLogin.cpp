/*
 * Carries out the first login and opens the screen for whichever step it still requires. One chain
 * in the model unlocks, authenticates and asks for additional steps; the answer either selects the
 * next screen through nextView or starts the session. A separate timer chain switches the view
 * from the checkmark to the loading view. Login and session failures share one error page, but
 * only the login chain stores a retry.
 */
#include "VestrelOneApp/ActivationSetup/FirstLogin.h"

#include "ActivationSetupCommon.h"
#include "SessionStart.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Activation/CheckmarkSuccessView.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/ActivationSetup/ChoosePhoneNumber.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "ui/Views.h"

#include <chrono>

namespace hvk {

// sharedAppCore is a function and not a reference, so AppCore::shared() is not called here but
// when startSession needs it.
FirstLoginViewModel::FirstLoginViewModel()
    : authClient(Container::shared().resolve<OneAppAuthenticationProtocol>())
    , mainQueue(activation_setup::mainQueue())
    , errorClient(Container::shared().resolve<OneAppAuthErrorProtocol>())
    , unlockHelper(Container::shared().resolve<FuturaeUnlocking>())
    , sharedAppCore([]() -> AppCore& { return AppCore::shared(); }) {}

// Both chains use weak_from_this(), which is still empty inside a constructor, so they can start
// only once make_shared has returned. A model constructed directly stays idle.
std::shared_ptr<FirstLoginViewModel> FirstLoginViewModel::make() {
    auto model = std::make_shared<FirstLoginViewModel>();
    model->scheduleLoadingState();
    model->startFirstLogin();
    return model;
}

// Shows the checkmark for one second: a success state at 0 s becomes loading at 1 s. The change to
// loading is published too, but the filter drops it, so the chain does not trigger itself.
void FirstLoginViewModel::scheduleLoadingState() {
    viewState.publisher()
        .filter([](ViewState state) { return state == ViewState::success; })
        .delay(std::chrono::seconds(1), mainQueue)
        .sink([weak = weak_from_this()](ViewState) {
            if (auto self = weak.lock())
                self->viewState = ViewState::loading;
        })
        .store(cancellables);
}

// Each step starts only after the one before it has succeeded, and a failure goes straight to the
// completion handler. A retry repeats the entire chain, including the unlock.
void FirstLoginViewModel::startFirstLogin() {
    // Weakly: the subscription is kept in this model's set, so a strong hold would keep both.
    std::weak_ptr<FirstLoginViewModel> weak = weak_from_this();
    // The later steps capture the client itself, so they need no access to the model.
    auto client = authClient;
    unlockHelper->unlock()
        .receiveOn(mainQueue)
        .mapError([](const Error& failure) -> AuthenticationError {
            if (auto login = failure.as<AuthenticationError>())
                return *login;
            return AuthenticationError::technical{};
        })
        .flatMap([client](const Void&) { return client->authenticate(); })
        .flatMap([client](const Void&) { return client->requiresAdditionalAuthenticationSteps(); })
        .sink(
            [weak](const Completion<AuthenticationError>& completion) {
                auto self = weak.lock();
                if (!self || !completion.isFailure())
                    return;
                const auto& failure = completion.error();
                self->error = self->errorClient->mapError(Error(failure));
                // Tests the original failure, since the mapped error is of another type. Just
                // these two kinds are given a retry here.
                if (failure.is<AuthenticationError::technical>() || failure.is<AuthenticationError::invalidPhoneNumber>())
                    self->retryAction = [weak] {
                        if (auto model = weak.lock())
                            model->startFirstLogin();
                    };
            },
            [weak](const AdditionalAuthenticationStepModel& step) {
                if (auto self = weak.lock())
                    self->stepAnswered(step);
            })
        .store(cancellables);
}

void FirstLoginViewModel::stepAnswered(const AdditionalAuthenticationStepModel& step) {
    // Stored before nextView is set, because the code entry screen reads it when the link opens.
    phoneNumberMasked = step.phoneNumberMasked;
    // The login is done: without a further step the session follows here, not an error page.
    if (step.additionalAuthenticationStep == AdditionalAuthenticationStep::noAdditionalStep) {
        startSession();
        return;
    }
    nextView = step.additionalAuthenticationStep;
}

void FirstLoginViewModel::startSession() {
    std::weak_ptr<FirstLoginViewModel> weak = weak_from_this();
    // The observer is in place before validateSession() is called, so a result reported during
    // that call is not missed.
    sessionSubscription = activation_setup::observeSessionStart(
        activation_setup::appCoreClient(), mainQueue,
        [weak] {
            // Assigning an empty subscription releases the observation once this callback has run.
            if (auto self = weak.lock())
                self->sessionSubscription = AnyCancellable();
        },
        [weak](const Error& failure) {
            if (auto self = weak.lock())
                self->error = self->errorClient->mapError(failure);
        });
    sharedAppCore().validateSession();
}

AnyView FirstLoginView::body(ViewContext& cx) const {
    using Model = FirstLoginViewModel;
    // Goes through make(), as otherwise no login would start. The state object is created once and
    // kept, so a redraw does not log in again.
    auto model = cx.stateObject([] { return Model::make(); });
    AnyView content = model->viewState.value() == Model::ViewState::success
                          ? AnyView(CheckmarkSuccessView{CheckmarkSuccessView::standardAnimation()})
                          : AnyView(LoadingView{LoadingViewScheme::solid, nullptr, 0});
    content = AnyView(UnlockView{content}).accessibilityIdentifier("first_login_view");
    content = oneAppAuthError(content, activation_setup::published(model, &Model::error), model->retryAction);
    content = addBackgroundColor(content.navigationBarBackButtonHidden(true));
    return hiddenItemNavigationLink(
        content, activation_setup::published(model, &Model::nextView),
        [model](AdditionalAuthenticationStep step) -> AnyView {
            switch (step) {
            case AdditionalAuthenticationStep::otpRequired:
                return AnyView(VerificationCodeEntryView{model->phoneNumberMasked.value()});
            case AdditionalAuthenticationStep::phoneNumberChoiceRequired:
                return AnyView(ChoosePhoneNumberView{});
            case AdditionalAuthenticationStep::termsOfServiceRetrivalRequired:
                return OneAppActivationScreens::resolve()->termsConditions(std::nullopt);
            // stepAnswered starts the session for this value and never puts it into nextView. The
            // case keeps the switch complete and ends in the empty view.
            case AdditionalAuthenticationStep::noAdditionalStep:
                break;
            }
            return EmptyView();
        });
}

} // namespace hvk
