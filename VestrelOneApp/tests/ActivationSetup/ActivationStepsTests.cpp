// The PIN confirmation, the biometrics step, the first login and the QR confirmation: which screen
// follows, which errors are shown with which retry, and the loading flag after failures.
#include "ActivationSetupFakes.h"

#include "VestrelOneApp/ActivationSetup/AppPinSetSuccessfully.h"
#include "VestrelOneApp/ActivationSetup/FirstLogin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivateBiometrics.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationAppPin.h"
#include "VestrelOneApp/ActivationSetup/QRCodeScanSuccess.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "localauth/LAError.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using E = OneAppAuthError;

// A new fixture object is built for each test, so scripted answers and call counts start fresh.
// Inside one test they are shared by all models, which is why several tests below compare against
// a count taken earlier.
class ActivationStepsTest : public ::testing::Test {
protected:
    // The attempt manager is one object for the whole process and outlives the fixture. Without
    // this reset, the code "qr-code-1" set by a QR test would still be there when the test without
    // a code runs.
    void TearDown() override { OneAppAuthAttemptManager::shared().reset(); }
    fixtures::ActivationSetupServices services;
    // Must stay below services: members are initialised in the order of their declaration, and
    // this reference is taken from services.client.
    fixtures::ScriptedOneAppClient& client = *services.client;
};

// An empty optional means the PIN step succeeded, and a filled one carries the failure. Exactly
// one of the two outputs, the success flag or the error, is expected to change.
TEST_F(ActivationStepsTest, PinStepMovesToTheConfirmationOnSuccessAndShowsMappedErrors) {
    OneAppActivationAppPinViewModel model;
    model.finishAppPinStep(std::nullopt);
    EXPECT_TRUE(model.showAppPinSetSuccess.value());
    EXPECT_FALSE(model.error.value());

    // A new model is needed because showAppPinSetSuccess is already true on the first one, so the
    // final check would fail there.
    OneAppActivationAppPinViewModel failing;
    // The inner E turns the case into a OneAppAuthError value and Error then wraps it; the model
    // has to unwrap it again to show userLocked.
    failing.finishAppPinStep(Error(E(E::userLocked{})));
    EXPECT_EQ(failing.error.value(), E(E::userLocked{}));
    EXPECT_FALSE(failing.showAppPinSetSuccess.value());
}

// Two setAppPin states count as equal even when they hold different child models, so a reload is
// no change of state for code that compares old and new values.
TEST_F(ActivationStepsTest, PinStepStatesCompareByCaseOnly) {
    using State = OneAppActivationAppPinViewModel::ViewState;
    auto model = std::make_shared<OneAppActivationAppPinViewModel>();
    EXPECT_TRUE(model->viewState.value().is<State::loading>());
    model->loadAppPinViewModel();
    const auto first = model->viewState.value();
    ASSERT_TRUE(first.is<State::setAppPin>());
    model->loadAppPinViewModel();
    // Shows that the second load built another child model. If both states held the same one, the
    // equality check that follows would prove nothing about ignoring the payload.
    EXPECT_NE(first.as<State::setAppPin>()->model, model->viewState.value().as<State::setAppPin>()->model);
    EXPECT_EQ(first, model->viewState.value());
    EXPECT_NE(first, State{State::loading{}});
}

TEST_F(ActivationStepsTest, SkippingBiometricsEnrolsOnceAndPushesTheSuccessScreen) {
    AppPinSetSuccessfullyViewModel model;
    model.skipBiometrics();
    EXPECT_EQ(client.count("enrollAccount"), 1u);
    EXPECT_TRUE(model.activationSuccessView.value());
    EXPECT_FALSE(model.firstLoginView.value());
    // The loading flag is still set after a success, while the next screen is pushed. Only the
    // failure path, tested further down, is expected to clear it.
    EXPECT_TRUE(model.isLoading.value());

    AppPinSetSuccessfullyViewModel biometrics;
    biometrics.setUpBiometrics();
    EXPECT_TRUE(biometrics.setUpBiometricsView.value());
    // The count is still the one left by the first model, as both use the same client.
    EXPECT_EQ(client.count("enrollAccount"), 1u) << "setting up biometrics calls nothing";
}

// The client's answer about further steps is asked for before enrolment and picks the route: with
// further steps the count of enrollAccount stays at zero and the first login follows.
TEST_F(ActivationStepsTest, SkippingWithFurtherStepsPushesTheFirstLoginWithoutEnrolment) {
    client.additionalStepsAfterBiometrics = true;
    AppPinSetSuccessfullyViewModel model;
    model.skipBiometrics();
    EXPECT_TRUE(model.firstLoginView.value());
    EXPECT_EQ(client.count("enrollAccount"), 0u);
}

// Only temporaryWithResume leaves a retry action behind; permanent and technical failures are
// shown without one. In every case the loading flag must fall and the success screen must stay
// closed.
TEST_F(ActivationStepsTest, EnrolmentFailuresOfferARetryOnlyWhenTheyCanResume) {
    struct Case {
        E failure;
        bool retry;
    };
    for (const auto& c : {Case{E::temporaryWithResume{}, true}, Case{E::permanent{}, false}, Case{E::technical{}, false}}) {
        client.enrollAccountAnswer.failure = c.failure;
        AppPinSetSuccessfullyViewModel model;
        model.skipBiometrics();
        EXPECT_EQ(model.error.value(), c.failure);
        // An empty retryAction converts to false, so this compares whether a retry is offered with
        // what the case expects.
        EXPECT_EQ(bool(model.retryAction), c.retry) << c.failure.description();
        EXPECT_FALSE(model.isLoading.value()) << "the overlay ends with the failure";
        EXPECT_FALSE(model.activationSuccessView.value());
        if (c.retry) {
            // The scripted failure has to go before the retry, or the same answer would be given
            // again and the success screen would not follow.
            client.enrollAccountAnswer.failure.reset();
            // Taken as a baseline because the client has already been asked in this test; the
            // retry must add exactly one.
            const auto asked = client.count("areAdditionalStepsNeededAfterBiometrics");
            model.retryAction();
            EXPECT_EQ(client.count("areAdditionalStepsNeededAfterBiometrics"), asked + 1) << "the whole skip again";
            EXPECT_TRUE(model.activationSuccessView.value());
        }
    }
}

// The device's answer arrives as an optional error. Missing or unenrolled biometry is swallowed,
// another LAError becomes a technical error, and no error leads on to either the success screen or
// the first login.
TEST_F(ActivationStepsTest, BiometricsOutcomeDecidesTheNextScreen) {
    OneAppActivateBiometricsViewModel model;
    // One model takes all three failures in turn. As these two leave the error empty, the
    // technical error seen afterwards can only come from userCancel.
    for (auto code : {LAErrorCode::biometryNotAvailable, LAErrorCode::biometryNotEnrolled}) {
        model.biometricsActivationFinished(Error(LAError{code}));
        EXPECT_FALSE(model.error.value()) << "the user can try again";
    }
    model.biometricsActivationFinished(Error(LAError{LAErrorCode::userCancel}));
    EXPECT_EQ(model.error.value(), E(E::technical{}));
    EXPECT_FALSE(model.successfullyActivatedView.value());
    EXPECT_FALSE(model.firstLoginView.value());

    OneAppActivateBiometricsViewModel done;
    done.biometricsActivationFinished(std::nullopt);
    EXPECT_TRUE(done.successfullyActivatedView.value());
    EXPECT_FALSE(done.firstLoginView.value());

    // Set only now, so that the model before it went through the route without further steps. The
    // same successful outcome then opens the other screen.
    client.additionalStepsAfterBiometrics = true;
    OneAppActivateBiometricsViewModel further;
    further.biometricsActivationFinished(std::nullopt);
    EXPECT_TRUE(further.firstLoginView.value());
    EXPECT_FALSE(further.successfullyActivatedView.value());
}

// The check mark appears once the unlock is done and gives way to the loading state after 1000 ms
// on the main queue, even though the login has not finished.
TEST_F(ActivationStepsTest, FirstLoginShowsTheCheckmarkForOneSecond) {
    // Holding the step answer keeps the login pending, so the change from success to loading can
    // only be caused by the timer and not by an answer.
    client.stepAnswer.hold = true;
    auto model = FirstLoginViewModel::make();
    services.settle();
    EXPECT_EQ(model->viewState.value(), FirstLoginViewModel::ViewState::success);
    // The two advances meet the limit from both sides: at 999 ms the check mark is still shown,
    // and 1 ms more reaches 1000 ms and ends it.
    services.mainQueue->advance(std::chrono::milliseconds(999));
    EXPECT_EQ(model->viewState.value(), FirstLoginViewModel::ViewState::success);
    services.mainQueue->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(model->viewState.value(), FirstLoginViewModel::ViewState::loading);
    // The value is put in place before succeed() releases the held answer, so the model receives
    // otpRequired.
    client.stepAnswer.value = {AdditionalAuthenticationStep::otpRequired, std::nullopt};
    client.stepAnswer.succeed();
    EXPECT_EQ(model->nextView.value(), AdditionalAuthenticationStep::otpRequired);
    EXPECT_EQ(model->viewState.value(), FirstLoginViewModel::ViewState::loading) << "no second check mark";
}

// Whatever step the client reports is passed on as the next view, together with the masked phone
// number. A missing number stays missing and is no error, even for otpRequired.
TEST_F(ActivationStepsTest, FirstLoginUnlocksLogsInAndFollowsTheStep) {
    for (const auto& step : {AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::otpRequired, "+41 •• ••• 12"},
                             AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::otpRequired, std::nullopt},
                             AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::phoneNumberChoiceRequired, std::nullopt},
                             AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::termsOfServiceRetrivalRequired, std::nullopt}}) {
        // Cleared for each step because the check below compares the whole list, order included:
        // authenticate first, then the question about further steps. Calls left from the previous
        // round would break it.
        client.operations.clear();
        client.stepAnswer.value = step;
        // make() also starts the login, as no start call follows. Tests that use make_shared have
        // to call startFirstLogin() themselves.
        auto model = FirstLoginViewModel::make();
        services.settle();
        EXPECT_EQ(client.operations, (std::vector<std::string>{"authenticate", "requiresAdditionalAuthenticationSteps"}));
        EXPECT_EQ(model->nextView.value(), step.additionalAuthenticationStep);
        EXPECT_EQ(model->phoneNumberMasked.value(), step.phoneNumberMasked);
        EXPECT_FALSE(model->error.value());
    }
}

// When no step is left, the model hands over to the app core, which validates the session. It then
// watches the authentication state until that ends in a login or a failure.
TEST_F(ActivationStepsTest, FirstLoginWithoutFurtherStepOpensTheSessionInsteadOfAnErrorPage) {
    client.stepAnswer.value = {AdditionalAuthenticationStep::noAdditionalStep, std::nullopt};
    auto model = FirstLoginViewModel::make();
    model->sharedAppCore = services.sharedAppCore(); // the unlock's answer waits for the main queue
    services.settle();
    EXPECT_FALSE(model->nextView.value());
    EXPECT_FALSE(model->error.value());
    // At this point the session has been validated once but no login state has arrived, so the
    // model shows neither a next view nor an error.
    EXPECT_EQ(services.core->validations, 1);
    services.core->authenticationState = AuthState::loggedIn{false};
    services.settle();
    EXPECT_EQ(services.removeAuths, 1);
    // A failure after the login must not reach this screen. If the model were still observing, it
    // would show a technical error here.
    services.core->authenticationState = AuthState::notAuthenticated{Error(AuthenticationError::technical{})};
    services.settle();
    EXPECT_FALSE(model->error.value()) << "the observer ended with the login";
    EXPECT_EQ(services.removeAuths, 1);
}

// The counterpart of the successful hand-over: a failed session state is an AuthenticationError,
// which has to be shown as the OneAppAuthError of the same case.
TEST_F(ActivationStepsTest, FirstLoginSessionFailureShowsTheError) {
    client.stepAnswer.value = {AdditionalAuthenticationStep::noAdditionalStep, std::nullopt};
    auto model = std::make_shared<FirstLoginViewModel>();
    model->sharedAppCore = services.sharedAppCore();
    model->startFirstLogin();
    services.settle();
    services.core->authenticationState = AuthState::notAuthenticated{Error(AuthenticationError(AuthenticationError::userLocked{}))};
    services.settle();
    EXPECT_EQ(model->error.value(), E(E::userLocked{}));
    // removeAuths is counted on the logged-in path only, so a failed session must leave it at
    // zero.
    EXPECT_EQ(services.removeAuths, 0);
}

// Failures are injected at the unlock or at the login that follows it. Those that can be repeated
// get a retry which runs the whole sequence from the unlock; the hard lock gets none.
TEST_F(ActivationStepsTest, FirstLoginFailuresAndTheirRetries) {
    struct Case {
        const char* what;
        std::optional<Error> unlockFailure;
        std::optional<AuthenticationError> loginFailure;
        E shown;
        bool retry;
    };
    // A type the error mapping has no case for. It stands for any foreign error from the unlock,
    // which is expected to be shown as technical with a retry.
    struct OtherFailure {
        std::string description() const { return "SDK busy"; }
    };
    const std::vector<Case> cases{
        {"unlock, other error", Error(OtherFailure{}), std::nullopt, E::technical{}, true},
        {"login, invalid phone number", std::nullopt, AuthenticationError::invalidPhoneNumber{}, E::invalidPhoneNumber{}, true},
        {"login, hard lock", std::nullopt, AuthenticationError::hardLock{}, E::hardLock{}, false},
    };
    for (const auto& c : cases) {
        // Both answers are assigned in every round, so an empty optional also removes what the
        // previous case left. The second case, for example, clears the "SDK busy" unlock failure
        // of the first.
        services.unlock->answer.failure = c.unlockFailure;
        client.authenticateAnswer.failure = c.loginFailure;
        auto model = std::make_shared<FirstLoginViewModel>();
        model->startFirstLogin();
        services.settle();
        EXPECT_EQ(model->error.value(), c.shown) << c.what;
        EXPECT_EQ(bool(model->retryAction), c.retry) << c.what;
        if (c.retry) {
            // Unlocks add up over the cases, so the retry is measured against the number reached
            // just before it.
            const auto unlocks = services.unlock->unlocks;
            services.unlock->answer.failure.reset();
            client.authenticateAnswer.failure.reset();
            client.stepAnswer.value = {AdditionalAuthenticationStep::otpRequired, std::nullopt};
            model->retryAction();
            services.settle();
            EXPECT_EQ(services.unlock->unlocks, unlocks + 1) << "the retry unlocks again";
            EXPECT_EQ(model->nextView.value(), AdditionalAuthenticationStep::otpRequired);
        }
    }
}

// The fixture leaves the attempt manager without an activation code. The model must notice this
// before it unlocks the SDK, and must not leave its loading flag set.
TEST_F(ActivationStepsTest, QRConfirmationWithoutCodeFailsBeforeAnySdkCall) {
    QRCodeScanSuccessViewModel model;
    model.continueActivation();
    EXPECT_EQ(model.error.value(), E(E::technical{}));
    EXPECT_FALSE(model.isLoading.value());
    EXPECT_EQ(services.unlock->unlocks, 0);
}

TEST_F(ActivationStepsTest, QRConfirmationEnrolsWithTheCodeThenLogsIn) {
    // The code is not passed to the model; it reads it from the shared attempt manager, where this
    // screen expects it to have been stored already.
    OneAppAuthAttemptManager::shared().activationCode = "qr-code-1";
    QRCodeScanSuccessViewModel model;
    model.continueActivation();
    services.settle();
    EXPECT_EQ(client.enrolledCodes, std::vector<std::string>{"qr-code-1"});
    EXPECT_EQ(client.count("authenticate"), 1u);
    EXPECT_EQ(model.nextView.value(), QRCodeScanSuccessViewModel::NextView::successfulActivation);
    EXPECT_FALSE(model.isLoading.value());

    // The second model enrols as well but leaves the login to the next screen. The authenticate
    // count therefore stays at the 1 reached by the first model.
    client.additionalStepsAfterBiometrics = true;
    QRCodeScanSuccessViewModel further;
    further.continueActivation();
    services.settle();
    EXPECT_EQ(further.nextView.value(), QRCodeScanSuccessViewModel::NextView::firstLoginView);
    EXPECT_EQ(client.count("authenticate"), 1u) << "the first login logs in, not this screen";
}

// The sequence is unlock, enrolment with the code, then login. A failure at any of these must show
// its own error, clear the loading flag and open no further screen.
TEST_F(ActivationStepsTest, QRConfirmationFailuresEndTheLoadingOverlay) {
    // Needed for all three cases: without a code the model would stop with a technical error
    // before reaching the unlock.
    OneAppAuthAttemptManager::shared().activationCode = "qr-code-1";
    struct Case {
        const char* what;
        std::optional<Error> unlockFailure;
        std::optional<E> enrolFailure;
        std::optional<AuthenticationError> loginFailure;
        E shown;
    };
    // Each row fails one stage and leaves the others empty, so the stages before it succeed. In
    // the "login" row the unlock and the enrolment pass, and the login's userLocked is then shown
    // as the OneAppAuthError of that name.
    const std::vector<Case> cases{
        {"unlock", Error(E(E::hardLock{})), std::nullopt, std::nullopt, E::hardLock{}},
        {"enrolment", std::nullopt, E::invalidEnrollment{}, std::nullopt, E::invalidEnrollment{}},
        {"login", std::nullopt, std::nullopt, AuthenticationError::userLocked{}, E::userLocked{}},
    };
    for (const auto& c : cases) {
        services.unlock->answer.failure = c.unlockFailure;
        client.enrollWithCodeAnswer.failure = c.enrolFailure;
        client.authenticateAnswer.failure = c.loginFailure;
        QRCodeScanSuccessViewModel model;
        model.continueActivation();
        services.settle();
        EXPECT_EQ(model.error.value(), c.shown) << c.what;
        EXPECT_FALSE(model.isLoading.value()) << c.what;
        EXPECT_FALSE(model.nextView.value()) << c.what;
    }
}

} // namespace
} // namespace hvk
