/*
 * Drives the two-app activation from its start screen to a logged-in session, with the
 * authentication interface replaced by a fake. Each scripted call notes its use and returns a
 * publisher fed by a subject, so a test decides when a step succeeds or fails. The full path is
 * web login, start of the activation with the received token, biometrics, app PIN and first login;
 * some tests begin in the middle by setting the state themselves. Flow, navigation and
 * authentication state share one main queue, which is settled after an action before its result is
 * checked.
 */
#include "Login/LoginTestSupport.h"
#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "WelcomeBack/WelcomeBackTestSupport.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// The test keeps one pointer to send through while the fake hands out publishers of the same
// subject. A passthrough subject stores nothing, so the flow must have made the matching call
// before an outcome is sent.
template <class O, class F> using Pending = std::shared_ptr<PassthroughSubject<O, F>>;
template <class O, class F> Pending<O, F> pending() {
    return std::make_shared<PassthroughSubject<O, F>>();
}

/// The two-app interface with the flow's four calls scripted by the test and the rest unused.
class FakeTwoAppClient final : public TwoAppAuthenticationProtocol {
public:
    // The error types differ by step: the first two subjects fail with an Error, the last two with
    // an AuthenticationError, and a completion has to be built with the type of its subject.
    Pending<std::string, Error> oauth = pending<std::string, Error>();
    Pending<Void, Error> initiation = pending<Void, Error>();
    Pending<Void, AuthenticationError> firstLogin = pending<Void, AuthenticationError>();
    Pending<Void, AuthenticationError> afterUpdate = pending<Void, AuthenticationError>();
    std::vector<std::shared_ptr<ViewController>> presenters;
    std::vector<std::string> tokens;
    std::vector<std::optional<NextAuthStep>> updateSteps;
    int firstLogins = 0;

    AnyPublisher<std::string, Error> authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) override {
        presenters.push_back(std::move(presenter));
        return oauth->eraseToAnyPublisher();
    }
    AnyPublisher<Void, Error> initiateActivationFlow(std::string accessToken) override {
        tokens.push_back(std::move(accessToken));
        return initiation->eraseToAnyPublisher();
    }
    // An Empty publisher completes without a value, so a flow that came this way by mistake would
    // get no result to go on with.
    AnyPublisher<Void, Error> authenticate(const SecIdentity&, std::string) override { return Empty<Void, Error>(); }
    AnyPublisher<Void, AuthenticationError> activateAfterAppUpdate(std::optional<NextAuthStep> step) override {
        updateSteps.push_back(step);
        return afterUpdate->eraseToAnyPublisher();
    }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        ++firstLogins;
        return firstLogin->eraseToAnyPublisher();
    }

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override { return Empty<Void, Error>(); }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return Empty<Void, Error>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override { return Empty<bool, Error>(); }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return Empty<Void, Error>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        return Empty<bool, Error>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return Empty<bool, Error>(); }
    bool isActivated() override { return false; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return Empty<Void, Error>(); }
    void clearUserActivationData(const std::function<void()>& completion) override { completion(); }
    void clearAllUserActivations() override {}
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, Error> syncContracts() override { return Empty<Void, Error>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return std::nullopt; }
    void setMultiContractState(std::optional<MultiContractState>) override {}
};

// An error that is no ActivationError, used to show that such a failure of the web login gets the
// general error screen.
struct OAuthDeclined {
    std::string description() const { return "declined"; }
};

using State = TwoAppActivationViewModel::State;

class TwoAppActivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::registerLoginRoutes();
        fixtures::LoginRoutes::answers()["contact-menu"] = [](const URL&, const std::any&) {
            return std::optional<ModularResponse>(app_test::textScreen("the menu"));
        };
    }
    void TearDown() override { fixtures::clearLoginRoutes(); }

    // Takes the client held at this moment. A test that wants fresh subjects has to replace the
    // client before calling this.
    std::shared_ptr<TwoAppActivationViewModel> makeFlow() {
        auto services = TwoAppActivationServices{
            .appCore = core.client,
            .authClient = client,
            .mainQueue = env.mainQueue,
            .cryptoClient = CryptoClient{},
            .technicalStorageClient = TechnicalStorageClient{},
            .bioSecureStorageClient = std::nullopt,
            .userDefaultsClient = UserDefaultsClient::mock(),
            .validateSession = [this] { ++validations; },
            .setNotAuthenticated =
                [this](const std::optional<Error>& error) {
                    // Writes the error into the same core the flow is given, so a failed first
                    // login comes back to the flow as a change of the authentication state.
                    core.client.setAuthenticationState(AuthState::notAuthenticated{error});
                },
            .makeAppPinViewModel =
                [](std::optional<std::string> token, std::function<void(std::optional<Error>)> onFinish) {
                    return std::make_shared<ActivationAppPinViewModel>(std::move(token), std::move(onFinish));
                },
        };
        // Both clearing services write to one list, so a test can compare their order as well as
        // their number.
        services.cryptoClient.clearKeychain = [this] { calls.push_back("clearKeychain"); };
        services.technicalStorageClient.clearType = [this](TechnicalType type) {
            calls.push_back(type == TechnicalType::contractId ? "clear contractId" : "clear other");
        };
        services.userDefaultsClient.setAppReactivationAfterDeviceChange = [this](bool value) {
            markers.push_back(value);
        };
        return TwoAppActivationViewModel::make(std::move(services));
    }

    /// The flow shown in a host, on its not-activated screen, so the hosting screen is known.
    std::unique_ptr<TestHost> show(const std::shared_ptr<TwoAppActivationViewModel>& flow) {
        auto host = std::make_unique<TestHost>(AnyView(TwoAppActivationView{flow}).environmentObject(navigation));
        // The flow learns its hosting screen when the view is shown, so the host is settled before
        // it is returned.
        env.settle(*host);
        return host;
    }

    /// From the start screen through the disclaimer to the web login.
    void startToOAuth(TestHost& host) {
        host.find(byText(L10n::authentication_activation_link_e_banking())).interactiveAncestor().tap();
        env.settle(host);
        // A fatal assertion in a helper returns from the helper, not from the test, so the calling
        // test goes on even when this fails.
        ASSERT_TRUE(host.exists(byIdentifier("second_factor_disclaimer")));
        host.find(byIdentifier("second_factor_activate")).interactiveAncestor().tap();
        env.settle(host);
    }

    // Has to come first: core and navigation below are built on its main queue, and members are
    // initialised in this order.
    fixtures::WelcomeBackEnvironment env;
    fixtures::LoginAppCore core{env.mainQueue};
    std::shared_ptr<FakeTwoAppClient> client = std::make_shared<FakeTwoAppClient>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(env.mainQueue);
    std::vector<std::string> calls;
    std::vector<bool> markers;
    int validations = 0;
};

TEST_F(TwoAppActivationTest, TheStartButtonWaitsForTheHostingScreen) {
    auto flow = makeFlow();
    // No view has been shown yet, so there is no screen to show the web login over and the start
    // has no effect.
    flow->startActivation();
    EXPECT_TRUE(flow->state.value().is<State::notActivated>());

    auto host = show(flow);
    ASSERT_TRUE(flow->presentingViewController);
    startToOAuth(*host);
    // Exactly two entries: the early start above cleared nothing, and the real one cleared the
    // keychain before the contract id.
    EXPECT_EQ(calls, (std::vector<std::string>{"clearKeychain", "clear contractId"}));
    EXPECT_TRUE(flow->state.value().is<State::loading>());
    ASSERT_EQ(client->presenters.size(), 1u);
    EXPECT_EQ(client->presenters[0], flow->presentingViewController) << "the web login shows over the host";
}

TEST_F(TwoAppActivationTest, AFailedStepLandsOnTheScreenOfItsError) {
    struct Case {
        const char* name;
        Error failure;
        bool inOAuth;
        const char* screen;
        std::string backButton;
    };
    // The missing push confirmation has a screen of its own, with an OK button; the other failures
    // share the general screen with a back button. The last row gets past the web login and fails
    // in the step after it.
    const Case cases[] = {
        {"web login declined", OAuthDeclined{}, true, "activation_error_view", L10n::generic_back()},
        {"no push confirmation", ActivationError::pushNotActivated, true, "second_factor_push_error", L10n::generic_ok()},
        {"activation refused", ActivationError::generalActivationFailure, false, "activation_error_view",
         L10n::generic_back()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A completed subject delivers nothing more, so each row needs a new fake, and needs it
        // before makeFlow hands the client over.
        client = std::make_shared<FakeTwoAppClient>();
        auto flow = makeFlow();
        auto host = show(flow);
        startToOAuth(*host);
        if (c.inOAuth) {
            client->oauth->send(Completion<Error>::failure(c.failure));
        } else {
            // A value without a completion is enough to move the flow on to the next call, which
            // receives this token.
            client->oauth->send(std::string("token-1"));
            env.settle(*host);
            ASSERT_EQ(client->tokens, std::vector<std::string>{"token-1"});
            client->initiation->send(Completion<Error>::failure(c.failure));
        }
        env.settle(*host);
        ASSERT_TRUE(flow->state.value().is<State::error>());
        ASSERT_TRUE(host->exists(byIdentifier(c.screen)));

        host->find(byText(L10n::generic_call_hotline())).interactiveAncestor().tap();
        env.settle(*host);
        EXPECT_TRUE(flow->showContactSheet.value());
        host->find(byText("Close contact")).interactiveAncestor().tap();
        env.settle(*host);
        host->completeDismissals();
        EXPECT_FALSE(flow->showContactSheet.value()) << "the contact sheet closes itself";

        host->advance(std::chrono::seconds(1));
        host->find(byText(c.backButton)).interactiveAncestor().tap();
        env.settle(*host);
        // Going back leads to the start screen, not to the failed step, whichever step it was.
        EXPECT_TRUE(flow->state.value().is<State::notActivated>());
        EXPECT_TRUE(host->exists(byIdentifier("not_activated_view")));
    }
}

TEST_F(TwoAppActivationTest, TheStartedActivationRunsBiometricsThenTheSamePinStep) {
    auto flow = makeFlow();
    auto host = show(flow);
    startToOAuth(*host);
    client->oauth->send(std::string("token-7"));
    env.settle(*host);
    client->initiation->send(Void{});
    env.settle(*host);
    const auto* biometrics = flow->state.value().as<State::biometrics>();
    ASSERT_TRUE(biometrics);
    // Copied out, because the pointer returned by as() refers to a state that is replaced as the
    // flow moves on.
    const auto pinModel = biometrics->model;
    EXPECT_EQ(pinModel->accessToken, "token-7");
    EXPECT_EQ(flow->accessToken, "token-7");
    ASSERT_TRUE(host->exists(byIdentifier("biometrics_information_view")));

    // The answer has to be queued before the tap, since the tap is what brings up the prompt.
    env.prompt->answerNext(BiometricPromptResult::approved);
    host->find(byIdentifier("biometrics_information_confirm")).interactiveAncestor().tap();
    env.settle(*host);
    const auto* pin = flow->state.value().as<State::appPin>();
    ASSERT_TRUE(pin);
    // Compares pointers: the PIN step has to work on the very model held by the biometrics step,
    // which already carries the token.
    EXPECT_EQ(pin->model, pinModel);
    EXPECT_TRUE(host->exists(byIdentifier("activation_app_pin_view")));

    // Passing nullopt reports an end without error, which takes the flow to activated.
    pinModel->onFinish(std::nullopt);
    env.settle(*host);
    EXPECT_TRUE(flow->state.value().is<State::activated>());
    EXPECT_TRUE(host->exists(byIdentifier("activation_success")));
}

TEST_F(TwoAppActivationTest, TheFirstLoginEndsTheFlowOnceLoggedIn) {
    auto flow = makeFlow();
    auto host = show(flow);
    flow->state = State::activated{};
    env.settle(*host);
    host->find(byIdentifier("activation_success_button")).interactiveAncestor().tap();
    env.settle(*host);
    EXPECT_EQ(markers, std::vector<bool>{false});
    EXPECT_TRUE(flow->state.value().is<State::loading>());
    EXPECT_EQ(client->firstLogins, 1);
    // Finishing counts as success even without a value. It asks for one validation of the session,
    // while the flow stays in loading and waits for the authentication state to change.
    client->firstLogin->send(Completion<AuthenticationError>::finished());
    env.settle(*host);
    EXPECT_EQ(validations, 1);

    core.core->authenticationState = AuthState::notAuthenticated{};
    env.settle(*host);
    EXPECT_TRUE(flow->state.value().is<State::loading>()) << "no error: nothing changes";
    core.core->authenticationState = AuthState::loggedIn{false};
    env.settle(*host);
    EXPECT_EQ(core.removeAuths, 1);
    // Once logged in, the flow drops its observation, which the later state changes in this test
    // rely on.
    EXPECT_FALSE(flow->authStateSubscription);
    EXPECT_TRUE(core.client.authState().isFullyLoggedIn());

    // Returns before it writes the marker or calls the client: both records stay as they were
    // after the first login.
    flow->completeActivation();
    EXPECT_EQ(client->firstLogins, 1) << "already logged in: nothing happens";
    EXPECT_EQ(markers, std::vector<bool>{false});

    core.core->authenticationState = AuthState::loggedIn{false};
    // An error here would move a flow that still listens to its error state, so staying in loading
    // proves that the observation has ended.
    core.core->authenticationState = AuthState::notAuthenticated{Error(AuthenticationError(AuthenticationError::technical{}))};
    env.settle(*host);
    EXPECT_EQ(core.removeAuths, 1) << "no longer observed";
    EXPECT_TRUE(flow->state.value().is<State::loading>());
}

TEST_F(TwoAppActivationTest, AnOptionalUpdateContinuesTheActivationWithItsStep) {
    auto flow = makeFlow();
    auto host = show(flow);
    flow->completeActivation();
    AppUpdateZezizodResponseDataAttributes attributes{.optionalUpdate = true,
                                                      .nextAuthStep = NextAuthStep::CONTINUE_REQUIRED};
    // The failure takes a detour: it is put into the authentication state and the flow reads it
    // from there. The attributes travel inside the error, so the skip button can pass on their
    // next step.
    client->firstLogin->send(Completion<AuthenticationError>::failure(
        AuthenticationError(AuthenticationError::appUpdate{attributes})));
    env.settle(*host);
    ASSERT_TRUE(flow->state.value().is<State::error>()) << "told through the authentication state";
    ASSERT_TRUE(host->exists(byIdentifier("app_update_optional")));

    host->find(byText(L10n::startup_app_update_optional_skip_button_text())).interactiveAncestor().tap();
    env.settle(*host);
    EXPECT_EQ(client->updateSteps, std::vector<std::optional<NextAuthStep>>{NextAuthStep::CONTINUE_REQUIRED});
    EXPECT_TRUE(flow->state.value().is<State::loading>());
    client->afterUpdate->send(Void{});
    env.settle(*host);
    EXPECT_TRUE(flow->state.value().is<State::biometrics>());

    flow->continueAfterAppUpdate(std::nullopt);
    // The subject has sent a value but has not completed, so the same one can still carry the
    // failure of this second call, which was made without a step.
    client->afterUpdate->send(Completion<AuthenticationError>::failure(AuthenticationError(AuthenticationError::technical{})));
    env.settle(*host);
    EXPECT_TRUE(flow->state.value().is<State::error>());
}

TEST_F(TwoAppActivationTest, FailedBiometricsStillLeadToTheFirstLogin) {
    auto flow = makeFlow();
    auto host = show(flow);
    // Failed biometrics are held as an error state but shown on the success screen, so the first
    // login can still follow.
    flow->state = State::error{ActivationError::biometricsFailed};
    env.settle(*host);
    ASSERT_TRUE(host->exists(byIdentifier("activation_success")));
    host->find(byIdentifier("activation_success_button")).interactiveAncestor().tap();
    env.settle(*host);
    EXPECT_TRUE(flow->state.value().is<State::loading>());
    EXPECT_EQ(client->firstLogins, 1);
}

TEST_F(TwoAppActivationTest, TheMenuButtonOpensTheContactMenu) {
    auto flow = makeFlow();
    auto host = show(flow);
    host->find(byIdentifier("not_activated_menu")).tap();
    env.settle(*host);
    // The flag belongs to the flow, while the text checked next shows that the view acted on it
    // and presented the route.
    EXPECT_TRUE(flow->globalMenuOpened.value());
    EXPECT_TRUE(host->exists(byText("the menu")));
}

} // namespace
} // namespace hvk
