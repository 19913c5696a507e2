// The offline signing screen over a real simulated SDK and service: the code that the screen
// shows is checked by the service; wrong PINs, a hard lock and unusable QR codes are the SDK's own.
#include "FuturaeTestSupport.h"
#include "OneAppFakes.h"

#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "VestrelOneApp/OfflineSigning/OfflineSigningView.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;
using OfflineState = OfflineSigningViewModel::ViewState;
using Attempts = AppPinEntryRetryError;

constexpr const char* offlineWrongPin = "000000";
const StrongAuthExtraInfo paymentRows{{"Amount", "CHF 250.00"}, {"Recipient", "Anna Muster"}};

/// The services the hard-lock page resolves, in a registry that is the root while it lives.
class OfflineSigningServices {
public:
    OfflineSigningServices()
        : previousRoot_(container_.root())
        , registry(container_.makeChildRegistry(container_.root())) {
        container_.setRoot(registry);
    }
    ~OfflineSigningServices() { container_.setRoot(previousRoot_); }

private:
    Container& container_ = Container::shared();
    Registry& previousRoot_;

public:
    Registry& registry;
};

class OfflineSigningTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    OfflineSigningTest() {
        defaults = UserDefaultsClient::mock();
        defaults.appPinTryCount = [count = tryCount] { return *count; };
        defaults.appPinTryCountSet = [count = tryCount](std::int64_t value) { *count = value; };
        defaults.appPinTryCountReset = [count = tryCount] { *count = 0; };
        enrol();
        offline = service->createOfflineCode("u1", paymentRows);
    }

    std::shared_ptr<OfflineSigningViewModel> model(const std::string& qrCode) {
        auto made = OfflineSigningViewModel::make(qrCode, {client, mainQueue, defaults});
        settle();
        return made;
    }
    void enter(OfflineSigningViewModel& shown, const std::string& pin) {
        shown.enteredPin = pin;
        settle();
    }
    void hardLockTheSdk() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto spent = record(client->unlockSDK(offlineWrongPin));
            settle();
        }
    }

    UserDefaultsClient defaults;
    std::shared_ptr<std::int64_t> tryCount = std::make_shared<std::int64_t>(2);
    StrongAuthOfflineCode offline;
};

bool isHardLock(const std::optional<OneAppAuthError>& error) {
    return error && error->is<OneAppAuthError::hardLock>();
}

TEST_F(OfflineSigningTest, TheRightPinShowsTheCodeThatTheServiceAccepts) {
    auto shown = model(offline.qrCode);
    EXPECT_EQ(shown->viewState.value(), OfflineState::appPin) << "biometric unlock is not active";
    auto states = record(shown->viewState.publisher());
    enter(*shown, sdkPin);
    EXPECT_EQ(states->values, (std::vector<OfflineState>{OfflineState::appPin, OfflineState::loading,
                                                         OfflineState::verificationCode}));
    ASSERT_TRUE(shown->verificationCode);
    EXPECT_EQ(shown->signingInfo, paymentRows);
    EXPECT_FALSE(shown->enteredPin.value()) << "the pad is emptied";
    EXPECT_FALSE(shown->showWrongPinError.value());
    EXPECT_EQ(*tryCount, 0) << "the SDK took the PIN: the count starts again";
    EXPECT_EQ(service->verifyOfflineCode(offline.id, *shown->verificationCode), StrongAuthOutcome::approved);
}

TEST_F(OfflineSigningTest, BiometricsComputeTheCodeOrFallBackToThePinWithoutAnAlert) {
    activateBiometrics();
    const struct {
        BiometricPromptResult prompt;
        bool pinNeeded;
    } cases[] = {{BiometricPromptResult::approved, false},
                 {BiometricPromptResult::cancelled, true},
                 {BiometricPromptResult::failed, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinNeeded);
        auto code = service->createOfflineCode("u1", paymentRows);
        prompt->answerNext(c.prompt);
        auto shown = OfflineSigningViewModel::make(code.qrCode, {client, mainQueue, defaults});
        EXPECT_EQ(shown->viewState.value(), OfflineState::biometric);
        settle();
        EXPECT_FALSE(shown->showWrongPinError.value());
        if (c.pinNeeded) {
            ASSERT_EQ(shown->viewState.value(), OfflineState::appPin);
            enter(*shown, sdkPin);
        }
        ASSERT_EQ(shown->viewState.value(), OfflineState::verificationCode);
        ASSERT_TRUE(shown->verificationCode);
        EXPECT_EQ(service->verifyOfflineCode(code.id, *shown->verificationCode), StrongAuthOutcome::approved);
    }
}

TEST_F(OfflineSigningTest, AQrCodeTheSdkCannotUseEndsOnTheGeneralErrorNotTheWrongPinAlert) {
    auto expiring = service->createOfflineCode("u1", paymentRows, 30);
    advance(31);
    const struct {
        const char* what;
        std::string qrCode;
    } cases[] = {{"no offline code", "userId:token"},
                 {"damaged", offline.qrCode.substr(0, offline.qrCode.size() / 2)},
                 {"run out", expiring.qrCode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = model(c.qrCode);
        enter(*shown, sdkPin);
        EXPECT_EQ(shown->viewState.value(), OfflineState::error);
        EXPECT_FALSE(shown->showWrongPinError.value());
        EXPECT_FALSE(shown->verificationCode);
        EXPECT_FALSE(shown->error.value());
    }
    EXPECT_EQ(*tryCount, 2) << "no PIN was judged";
}

TEST_F(OfflineSigningTest, WrongPinsTellTheSdksAttemptsLeftAndAreCountedUntilTheHardLock) {
    auto shown = model(offline.qrCode);
    const Attempts expected[] = {Attempts::moreThanThreeAttemptsLeft, Attempts::threeAttemptsLeft,
                                 Attempts::twoAttemptsLeft, Attempts::oneAttemptLeft};
    std::int64_t count = *tryCount;
    for (auto attempts : expected) {
        SCOPED_TRACE(int(attempts));
        enter(*shown, offlineWrongPin);
        EXPECT_EQ(shown->viewState.value(), OfflineState::appPin);
        EXPECT_TRUE(shown->showWrongPinError.value());
        EXPECT_EQ(shown->wrongPinAttempts, attempts);
        EXPECT_EQ(*tryCount, ++count) << "counted like a wrong PIN of the unlock";
        shown->wrongPinAlertDismissed();
        settle();
        EXPECT_FALSE(shown->showWrongPinError.value());
        EXPECT_FALSE(shown->enteredPin.value()) << "the pad is empty for the next try";
        EXPECT_EQ(shown->viewState.value(), OfflineState::appPin);
    }
    enter(*shown, offlineWrongPin);
    EXPECT_TRUE(isHardLock(shown->error.value())) << "the fifth wrong PIN locks the SDK for good";
    EXPECT_FALSE(shown->showWrongPinError.value()) << "no attempts alert for the hard lock";
    EXPECT_FALSE(shown->verificationCode);
}

TEST_F(OfflineSigningTest, AHardLockedSdkRefusesEvenTheRightPinAndLeadsToTheHardLock) {
    hardLockTheSdk();
    auto shown = model(offline.qrCode);
    EXPECT_EQ(shown->viewState.value(), OfflineState::appPin);
    enter(*shown, sdkPin);
    EXPECT_TRUE(isHardLock(shown->error.value()));
    EXPECT_FALSE(shown->showWrongPinError.value());
    EXPECT_FALSE(shown->verificationCode);
    EXPECT_EQ(*tryCount, 2) << "the hard lock is no wrong PIN to count";
}

TEST_F(OfflineSigningTest, WithBiometricsAHardLockedSdkLeadsToTheHardLockNotToThePinPad) {
    activateBiometrics();
    hardLockTheSdk();
    const auto prompts = prompt->requests().size();
    auto shown = OfflineSigningViewModel::make(offline.qrCode, {client, mainQueue, defaults});
    EXPECT_EQ(shown->viewState.value(), OfflineState::biometric);
    settle();
    EXPECT_TRUE(isHardLock(shown->error.value()));
    EXPECT_EQ(prompt->requests().size(), prompts) << "no prompt for a locked SDK";
    EXPECT_FALSE(shown->verificationCode);
}

TEST_F(OfflineSigningTest, AnSdkWithoutUnlockMethodShowsTheGeneralError) {
    auto reset = std::make_shared<fixtures::FuturaeEnvironment>();
    auto shown = OfflineSigningViewModel::make(offline.qrCode, {reset->client, reset->mainQueue, defaults});
    EXPECT_EQ(shown->viewState.value(), OfflineState::error) << "an SDK without a PIN has no unlock method";
}

/// The screen in the test host, with the navigation model of a presented QR scan around it.
class OfflineSigningViewTest : public OfflineSigningTest {
protected:
    OfflineSigningViewTest() {
        app_test::ensureFontProvider();
        if (!Container::shared().optional<ServerConfig>())
            Container::shared().register_<ServerConfig>(
                [] { return std::make_shared<LoopbackServerConfig>("https://127.0.0.1:9"); });
        services.registry.register_<AuthenticationProtocol>([a = authClient] { return a; });
        services.registry.register_<OneAppAuthenticationProtocol>([a = authClient] { return a; });
        services.registry.register_<HardLockTextsProtocol>(
            [] { return std::make_shared<OneAppHardLockTexts>(); });
        navigation->present(*URL::parse("//authentication/trx-web-login"), {},
                            NavigationModel::NavigationType::fullScreen);
        mainQueue->advance();
    }

    void show(const std::string& qrCode) {
        auto shown = OfflineSigningViewModel::make(qrCode, {client, mainQueue, defaults});
        shownModel = shown;
        host = std::make_unique<TestHost>(
            AnyView(OfflineSigningView([shown] { return shown; })).environmentObject(navigation));
        run();
    }
    void run() {
        for (int round = 0; round < 4; ++round) {
            host->runUntilIdle();
            settle();
        }
        host->runUntilIdle();
    }
    void type(const std::string& digits) {
        for (char digit : digits)
            host->find(byIdentifier(std::string("pin_key_") + digit)).tap();
        run();
    }
    std::optional<ElementRef> alert() { return host->findIfAny(byKind(ElementKind::alert)); }

    OfflineSigningServices services;
    std::shared_ptr<fixtures::FakeOneAppAuthClient> authClient =
        std::make_shared<fixtures::FakeOneAppAuthClient>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(mainQueue);
    std::shared_ptr<OfflineSigningViewModel> shownModel;
    std::unique_ptr<TestHost> host;
};

TEST_F(OfflineSigningViewTest, TheCodeScreenShowsTheCodeOnOneLineWithTheRowsAndContinueClosesTheScan) {
    show(offline.qrCode);
    EXPECT_EQ(host->find(byIdentifier("offline_signing_pin_prompt")).text(),
              L10n::authentication_login_biometrics_changed_button_text());
    type(sdkPin);
    ASSERT_TRUE(shownModel->verificationCode);
    EXPECT_EQ(host->find(byIdentifier("offline_signing_title")).text(),
              L10n::authentication_verification_code_title());
    auto code = host->find(byIdentifier("offline_signing_code"));
    EXPECT_EQ(code.text(), *shownModel->verificationCode) << "one piece, not grouped";
    EXPECT_EQ(host->find(byText(*shownModel->verificationCode)).element().lineLimit, 1);
    auto values = host->findAll(byIdentifier("signing_info_value"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].text(), "CHF 250.00");
    ASSERT_TRUE(navigation->state.value());
    host->find(byText(L10n::generic_continue())).tap();
    mainQueue->advance();
    EXPECT_FALSE(navigation->state.value()) << "the presented scan is closed as a whole";
}

TEST_F(OfflineSigningViewTest, AWrongPinShowsTheAttemptsAlertOverThePadAndOkEmptiesIt) {
    show(offline.qrCode);
    type(offlineWrongPin);
    auto shownAlert = alert();
    ASSERT_TRUE(shownAlert) << host->dump();
    EXPECT_EQ(shownAlert->element().text, title(Attempts::moreThanThreeAttemptsLeft));
    EXPECT_TRUE(host->exists(byIdentifier("offline_signing_pin")));
    host->find(byText(L10n::generic_ok())).interactiveAncestor().tap();
    run();
    EXPECT_FALSE(alert());
    EXPECT_FALSE(shownModel->enteredPin.value());
    type(sdkPin);
    EXPECT_TRUE(host->exists(byIdentifier("offline_signing_code")));
}

TEST_F(OfflineSigningViewTest, TheHardLockShowsTheHardLockPage) {
    hardLockTheSdk();
    show(offline.qrCode);
    type(sdkPin);
    EXPECT_TRUE(host->exists(byIdentifier("one_app_hard_lock_view"))) << host->dump();
    EXPECT_FALSE(alert());
}

TEST_F(OfflineSigningViewTest, TheGeneralErrorGoesBackByClosingTheScan) {
    show("not an offline code");
    type(sdkPin);
    ASSERT_TRUE(host->exists(byIdentifier("general_signing_error_view")));
    host->find(byText(L10n::generic_back())).tap();
    mainQueue->advance();
    EXPECT_FALSE(navigation->state.value());
}

} // namespace
} // namespace hvk
