// The QR scan for activation and signing: what each kind of code leads to, over the real
// simulated SDK (classification and session lookup) with the real unlock helper, and a stand-in
// one-app client for the activation; the camera's pause, the banners, the one-second push and the
// screen that each scan result chooses.
#include "FuturaeTestSupport.h"

#include "VestrelCore/App/tests/AppTestSupport.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelOneApp/QRScan/QRCodeScanView.h"
#include "VestrelOneApp/QRScan/QRCodeScanViewModel.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "reactive/Reactive.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using QRScanModel = QRCodeScanViewModel;
using ScanState = QRScanModel::QRCodeScanViewState;
using Kind = StrongAuthSessionKind;

/// The one-app client as far as the scan uses it: each submitted code is answered by the test.
class ActivationClient final : public OneAppAuthenticationProtocol {
public:
    // Grows in step with types: the entries at the same index belong to the same submission.
    std::vector<std::string> submitted;
    std::vector<ActivationCodeType> types;
    // Starts with a subject of its own, so the pointer is valid even before a code is submitted.
    std::shared_ptr<PassthroughSubject<Void, OneAppAuthError>> answer =
        std::make_shared<PassthroughSubject<Void, OneAppAuthError>>();

    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string code, ActivationCodeType type) override {
        submitted.push_back(std::move(code));
        types.push_back(type);
        // A failure completes a subject for good, so each submission gets a new one and a retry
        // can be answered again. Tests must therefore reach for auth->answer after the scan, not
        // before it.
        answer = std::make_shared<PassthroughSubject<Void, OneAppAuthError>>();
        return answer->eraseToAnyPublisher();
    }
    // The identifier is what the activation screen's test looks for once the next step has been
    // pushed.
    AnyView viewAfterQRScan() override { return Text("Confirm the activation").accessibilityIdentifier("after_scan"); }

    // Not used by the scan.
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override { return no<Void, Error>(); }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return no<Void, Error>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override { return no<bool, Error>(); }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return no<Void, Error>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        return no<bool, Error>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return no<bool, Error>(); }
    bool isActivated() override { return false; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return no<Void, Error>(); }
    // Calls back at once, so a caller that waits for the completion is not held up.
    void clearUserActivationData(const std::function<void()>& completion) override { completion(); }
    void clearAllUserActivations() override {}
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        return no<Void, AuthenticationError>();
    }
    AnyPublisher<Void, Error> syncContracts() override { return no<Void, Error>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return std::nullopt; }
    void setMultiContractState(std::optional<MultiContractState>) override {}
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override {
        return no<RequestSMSConfirmationCodeModel, OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string) override {
        return no<Void, OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override { return no<Void, OneAppAuthError>(); }
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string) override {
        return no<Void, OneAppAuthError>();
    }
    AnyPublisher<Void, AuthenticationError> authenticate() override { return no<Void, AuthenticationError>(); }
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string) override {
        return no<Void, OneAppAuthError>();
    }
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override {
        return no<AdditionalAuthenticationStepModel, AuthenticationError>();
    }
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override {
        return no<std::vector<PhoneNumberOption>, OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string) override { return no<Void, OneAppAuthError>(); }
    AnyPublisher<Void, Error> retrieveTermsOfService() override { return no<Void, Error>(); }
    AnyPublisher<Void, AuthenticationError> acceptTerms() override { return no<Void, AuthenticationError>(); }

private:
    /// Never answers: a call the scan must not make shows as a missing value, not a crash.
    template <class O, class F> AnyPublisher<O, F> no() { return Empty<O, F>(false).eraseToAnyPublisher(); }
};

class QRCodeScanTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    QRCodeScanTest() {
        // The helper shares the environment's client, so locking that client in a test also makes
        // the scan wait. Biometric reading always fails here, which leaves the unlock to the test.
        helper = FuturaeUnlockHelper::make(
            {client, UserDefaultsClient::mock(),
             std::make_shared<BiometricsFetcherClient>(
                 [] { return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(BiometricsFetcherError::error); },
                 []() -> std::optional<BiometricsFetcherError> { return std::nullopt; }),
             mainQueue, nullptr});
    }

    std::shared_ptr<QRScanModel> make(QRScanModel::ScanningType type) {
        return QRScanModel::make(type, {mainQueue, auth, client, helper});
    }
    /// A read of the camera, then whatever the SDK and the main queue do about it.
    void scan(const std::shared_ptr<QRScanModel>& model, const std::string& text) {
        model->handleScanResult(text);
        settle();
    }
    std::string onlineCode(Kind kind) {
        // Makes a new session at each call, so two codes never point to the same one.
        auto made = session(kind);
        return service->onlineQRCode(made.sessionId);
    }

    std::shared_ptr<ActivationClient> auth = std::make_shared<ActivationClient>();
    std::shared_ptr<FuturaeUnlockHelper> helper;
};

TEST_F(QRCodeScanTest, StartsScanningWithTheWebLoginHintOnlyForSigning) {
    auto signing = make(QRScanModel::ScanningType::signing);
    auto activation = make(QRScanModel::ScanningType::activation);
    // Lets work queued by the creation run first, so the checks below see the state in which the
    // screen really starts.
    settle();
    for (const auto& model : {signing, activation}) {
        EXPECT_EQ(model->viewState.value(), ScanState::qrCodeScan);
        // The camera runs exactly while no code is held: resumeScanning is true here, with code
        // empty, and turns false when a code is being handled.
        EXPECT_TRUE(model->resumeScanning.value());
        EXPECT_FALSE(model->codeScannedSuccess.value());
        EXPECT_FALSE(model->invalidQRCode.value());
        EXPECT_FALSE(model->code.value());
        EXPECT_FALSE(model->error.value());
    }
    EXPECT_TRUE(signing->webLoginInfoBannerPresented.value());
    EXPECT_FALSE(activation->webLoginInfoBannerPresented.value());
}

TEST_F(QRCodeScanTest, OnlineCodesLookUpTheSessionAfterTheUnlockAndChooseTheScreenByType) {
    enrol();
    struct Case {
        Kind kind;
        // The screen expected for the kind: login leads to the web login, and the other three to
        // transaction signing.
        QRScanModel::SigningType signing;
    };
    for (const auto& c : {Case{Kind::login, QRScanModel::SigningType::webLogin},
                          Case{Kind::payment, QRScanModel::SigningType::transactionSigning},
                          Case{Kind::masterData, QRScanModel::SigningType::transactionSigning},
                          Case{Kind::generic, QRScanModel::SigningType::transactionSigning}}) {
        // A new model per kind, so a session or signing type left by the previous turn cannot
        // satisfy the checks.
        auto model = make(QRScanModel::ScanningType::signing);
        const auto text = onlineCode(c.kind);
        scan(model, text);
        EXPECT_EQ(model->viewState.value(), ScanState::scanningSuccess) << text;
        EXPECT_EQ(model->signingType, c.signing) << text;
        ASSERT_TRUE(model->sessionInfo) << text;
        EXPECT_EQ(model->sessionInfo->userId, "u1");
        EXPECT_EQ(model->code.value(), text) << "the code stays, so the camera stays paused";
        EXPECT_FALSE(model->resumeScanning.value());
        EXPECT_FALSE(model->invalidQRCode.value());
        // Chosen from the signing type and the data kept next to it, so it is available at once,
        // without waiting for the delayed push.
        const auto next = model->destination();
        if (c.signing == QRScanModel::SigningType::webLogin) {
            // Asserted before std::get, which throws if the variant holds another alternative.
            ASSERT_TRUE(std::holds_alternative<QRScanModel::Destination::webLogin>(next));
            EXPECT_EQ(std::get<QRScanModel::Destination::webLogin>(next).session, *model->sessionInfo);
        } else {
            ASSERT_TRUE(std::holds_alternative<QRScanModel::Destination::transactionSigning>(next));
            // The session is optional in this destination, so it is compared without
            // dereferencing; the web login above needs a real one.
            EXPECT_EQ(std::get<QRScanModel::Destination::transactionSigning>(next).session, model->sessionInfo);
        }
    }
}

TEST_F(QRCodeScanTest, TheNextScreenFollowsTheSuccessOneSecondLaterInBothDirections) {
    enrol();
    auto model = make(QRScanModel::ScanningType::signing);
    scan(model, onlineCode(Kind::login));
    ASSERT_EQ(model->viewState.value(), ScanState::scanningSuccess);
    // The two steps stand on either side of the one-second delay: 0.9 is still too early, and 0.9
    // + 0.2 = 1.1 is past it.
    advance(0.9);
    EXPECT_FALSE(model->codeScannedSuccess.value());
    advance(0.2);
    EXPECT_TRUE(model->codeScannedSuccess.value());
    // Leaving the success state is delayed in the same way: the flag is still true after 0.9 and
    // false after 1.1, counted anew from this change.
    model->viewState = ScanState::qrCodeScan;
    advance(0.9);
    EXPECT_TRUE(model->codeScannedSuccess.value());
    advance(0.2);
    EXPECT_FALSE(model->codeScannedSuccess.value());
}

TEST_F(QRCodeScanTest, AnOfflineCodeLeadsToOfflineSigningWithTheText) {
    enrol();
    auto offline = service->createOfflineCode("u1", {{"Amount", "CHF 120.00"}});
    auto model = make(QRScanModel::ScanningType::signing);
    scan(model, offline.qrCode);
    EXPECT_EQ(model->viewState.value(), ScanState::scanningSuccess);
    EXPECT_EQ(model->signingType, QRScanModel::SigningType::offline);
    // An offline code is not looked up as a session; its text is all that the next screen gets.
    EXPECT_FALSE(model->sessionInfo);
    const auto next = model->destination();
    ASSERT_TRUE(std::holds_alternative<QRScanModel::Destination::offlineSigning>(next));
    EXPECT_EQ(std::get<QRScanModel::Destination::offlineSigning>(next).qrCode, offline.qrCode);
}

TEST_F(QRCodeScanTest, UnusableCodesShowTheBannerAndTheCameraRunsAgain) {
    enrol();
    // Long text of many lines that is a valid QR code of another kind, yet holds no colon and so
    // cannot be split into a user and a token.
    const std::string bill = "SPC\n0200\n1\nCH4431999123000889012\nS\nRobert Schneider AG\nRue du Lac\n1268\n2501\nBiel\nCH"
                             "\n\n\n\n\n\n\n\n1949.75\nCHF\nS\nPia-Maria Rutschmann-Schnyder\nGrosse Marktgasse\n28\n9400"
                             "\nRorschach\nCH\nQRR\n210000000003139471430009017\nOrder of 15 June 2020\nEPD";
    // The codes fail at different points. "a:b:c" has one part too many and "justsometext" one too
    // few, while "u1:no-such-token" has the right shape and is refused only by the session lookup.
    // The binary text is built with an explicit length of 6, because it begins with a zero byte at
    // which a plain string would end.
    const std::vector<std::pair<const char*, std::string>> codes{
        {"empty", ""},
        {"binary", std::string("\x00\xff\xfe\x01:\x80", 6)},
        {"three parts", "a:b:c"},
        {"no colon", "justsometext"},
        {"unknown session", "u1:no-such-token"},
        {"very long", "u1:" + std::string(100'000, 'x')},
        {"a QR bill", bill},
    };
    for (const auto& [name, text] : codes) {
        // The banner is not taken down by later reads, so a shared model would carry it from one
        // code to the next and hide a missing one.
        auto model = make(QRScanModel::ScanningType::signing);
        settle();
        scan(model, text);
        EXPECT_EQ(model->viewState.value(), ScanState::qrCodeScan) << name;
        EXPECT_TRUE(model->invalidQRCode.value()) << name;
        EXPECT_FALSE(model->code.value()) << name;
        // Goes together with the cleared code above: giving the code up is what lets the camera
        // run again.
        EXPECT_TRUE(model->resumeScanning.value()) << name;
        EXPECT_FALSE(model->signingType) << name;
        // With no signing type set, the destination falls back to the general error.
        EXPECT_TRUE(std::holds_alternative<QRScanModel::Destination::generalSigningError>(model->destination())) << name;
    }
}

TEST_F(QRCodeScanTest, AValidCodeAfterAnInvalidOneIsReadAndTheBannerStays) {
    enrol();
    auto model = make(QRScanModel::ScanningType::signing);
    scan(model, "a:b:c");
    // Makes sure the banner is up before the valid read; otherwise its presence at the end would
    // prove nothing.
    ASSERT_TRUE(model->invalidQRCode.value());
    scan(model, onlineCode(Kind::payment));
    EXPECT_EQ(model->viewState.value(), ScanState::scanningSuccess);
    EXPECT_TRUE(model->invalidQRCode.value()) << "a later valid read does not clear the banner";
}

TEST_F(QRCodeScanTest, AFailedUnlockMakesTheCodeInvalid) {
    enrol();
    // The lock makes the session lookup wait for the unlock, which puts the model into a loading
    // state that the tests without a lock pass through inside settle().
    client->lockSDK();
    settle();
    auto model = make(QRScanModel::ScanningType::signing);
    scan(model, onlineCode(Kind::login));
    EXPECT_EQ(model->viewState.value(), ScanState::loading) << "waits for the SDK PIN";
    EXPECT_FALSE(model->resumeScanning.value());
    // The error passed in is not shown to the user: a failed unlock ends like an unreadable code,
    // with the banner and a running camera.
    helper->failUnlock(Error(OneAppAuthError(OneAppAuthError::technical{})));
    settle();
    EXPECT_EQ(model->viewState.value(), ScanState::qrCodeScan);
    EXPECT_TRUE(model->invalidQRCode.value());
    EXPECT_TRUE(model->resumeScanning.value());
}

TEST_F(QRCodeScanTest, ScannerFailuresShowTheBanner) {
    for (auto failure : {ActivationCodeScannerView::ScanError::badInput, ActivationCodeScannerView::ScanError::badOutput}) {
        auto model = make(QRScanModel::ScanningType::activation);
        // Scanner errors enter through the same method as scanned text. No code comes of them, so
        // nothing is submitted.
        model->handleScanResult(failure);
        settle();
        EXPECT_TRUE(model->invalidQRCode.value());
        EXPECT_FALSE(model->code.value());
        EXPECT_EQ(model->viewState.value(), ScanState::qrCodeScan);
        EXPECT_TRUE(auth->submitted.empty());
    }
}

TEST_F(QRCodeScanTest, AnAcceptedActivationCodeLeadsToTheActivationStep) {
    auto model = make(QRScanModel::ScanningType::activation);
    scan(model, "activation-code-1");
    // The text is submitted as it was read. An activation code is not classified by the SDK first,
    // so nothing has to be enrolled here.
    ASSERT_EQ(auth->submitted, std::vector<std::string>{"activation-code-1"});
    EXPECT_EQ(auth->types, std::vector<ActivationCodeType>{ActivationCodeType::qrCode});
    EXPECT_EQ(model->viewState.value(), ScanState::loading);
    EXPECT_FALSE(model->resumeScanning.value());
    // One value is enough for success; the subject does not have to complete.
    auth->answer->send(Void{});
    settle();
    EXPECT_EQ(model->viewState.value(), ScanState::scanningSuccess);
    EXPECT_TRUE(std::holds_alternative<QRScanModel::Destination::activationNextStep>(model->destination()));
}

TEST_F(QRCodeScanTest, ActivationFailures) {
    struct Case {
        const char* name;
        OneAppAuthError failure;
        // True expects the error to be kept in the model for an error page. False expects it to be
        // treated like an unreadable code, with the banner and the camera running again.
        bool shownAsError;
        // Whether the model must offer to submit the code again, which is so for the temporary
        // failure alone.
        bool retry;
    };
    for (const auto& c : std::vector<Case>{
             {"temporary", OneAppAuthError::temporaryWithResume{}, true, true},
             {"invalid enrolment", OneAppAuthError::invalidEnrollment{}, false, false},
             {"expired", OneAppAuthError::expiredEnrollment{}, true, false},
             {"technical", OneAppAuthError::technical{}, true, false},
             {"wrong migration PIN", OneAppAuthError::migrationWrongPin{}, true, false},
         }) {
        auto model = make(QRScanModel::ScanningType::activation);
        scan(model, "code-x");
        // Reaches the subject made by the submission just above, since each scan replaces the
        // pointer.
        auth->answer->send(Completion<OneAppAuthError>::failure(c.failure));
        settle();
        if (c.shownAsError) {
            ASSERT_TRUE(model->error.value()) << c.name;
            EXPECT_EQ(*model->error.value(), c.failure) << c.name;
            // The model stays in the loading state under the error, so the scanner does not come
            // back while the error page is up.
            EXPECT_EQ(model->viewState.value(), ScanState::loading) << c.name;
            EXPECT_EQ(model->code.value(), "code-x") << c.name << ": the camera stays paused";
            EXPECT_FALSE(model->resumeScanning.value()) << c.name;
            EXPECT_FALSE(model->invalidQRCode.value()) << c.name;
        } else {
            EXPECT_FALSE(model->error.value()) << c.name;
            EXPECT_EQ(model->viewState.value(), ScanState::qrCodeScan) << c.name;
            EXPECT_TRUE(model->invalidQRCode.value()) << c.name;
            EXPECT_TRUE(model->resumeScanning.value()) << c.name;
        }
        // An empty action converts to false, so this compares whether a retry is on offer, not
        // what it does.
        EXPECT_EQ(static_cast<bool>(model->retryAction), c.retry) << c.name;
    }
}

TEST_F(QRCodeScanTest, RetryAfterATemporaryFailureSubmitsTheSameCodeAgain) {
    auto model = make(QRScanModel::ScanningType::activation);
    scan(model, "code-y");
    auth->answer->send(Completion<OneAppAuthError>::failure(OneAppAuthError::temporaryWithResume{}));
    settle();
    // Calling an empty action would end the test with an exception, so it is asserted first.
    ASSERT_TRUE(model->retryAction);
    model->error = std::nullopt; // the retry button clears the error first
    // Takes no argument: the model submits the code it has kept, which is why the list below holds
    // "code-y" twice.
    model->retryAction();
    settle();
    EXPECT_EQ(auth->submitted, (std::vector<std::string>{"code-y", "code-y"}));
    EXPECT_EQ(model->code.value(), "code-y");
    // Answers the second submission; the subject of the first one has already ended with its
    // failure.
    auth->answer->send(Void{});
    settle();
    EXPECT_EQ(model->viewState.value(), ScanState::scanningSuccess);
}

TEST_F(QRCodeScanTest, SigningWithoutTheDataOfItsScreenChoosesTheGeneralError) {
    auto model = make(QRScanModel::ScanningType::signing);
    // The type is set by hand without a scan, a state in which the session or code that goes with
    // it is absent. destination() has to check for the data and not trust the type alone.
    model->signingType = QRScanModel::SigningType::webLogin; // no session
    EXPECT_TRUE(std::holds_alternative<QRScanModel::Destination::generalSigningError>(model->destination()));
    model->signingType = QRScanModel::SigningType::offline; // no code
    EXPECT_TRUE(std::holds_alternative<QRScanModel::Destination::generalSigningError>(model->destination()));
    model->signingType = QRScanModel::SigningType::transactionSigning; // the signing screen takes no session
    const auto next = model->destination();
    ASSERT_TRUE(std::holds_alternative<QRScanModel::Destination::transactionSigning>(next));
    EXPECT_FALSE(std::get<QRScanModel::Destination::transactionSigning>(next).session);
}

/// The screen in the test host, with a navigation model and a stack to push into.
struct Screen {
    // The view sits in a navigation stack so that it can push the next screen, and it gets the
    // navigation model from its environment.
    Screen(std::shared_ptr<QRScanModel> model, QRCodeScanDestinations destinations)
        : host(AnyView(NavigationStack(AnyView(QRCodeScanView(std::move(model), std::move(destinations)))))
                   .environmentObject(navigation)) {}
    // Must stay above host: members are initialised in the order of their declaration, and the
    // host's view takes this pointer while it is being built.
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>();
    TestHost host;
};

TEST_F(QRCodeScanTest, TheScreenShowsTheBannersAndPushesTheChosenScreen) {
    app_test::ensureFontProvider();
    enrol();
    auto model = make(QRScanModel::ScanningType::signing);
    // Declared before the screen, as the closure below refers to it and has to find it alive for
    // as long as the screen exists.
    std::vector<std::string> opened;
    // Only the web login is replaced, so the test can see which session is handed to it; the other
    // destinations keep their defaults.
    QRCodeScanDestinations destinations{
        .webLogin = [&opened](const FuturaeSessionInfo& session) {
            opened.push_back("web login " + session.userId);
            return Text("Web login").accessibilityIdentifier("web_login_destination");
        }};
    Screen screen(model, destinations);
    // First the model's queued work, then the host's rendering: the other way round, the host
    // would draw the state from before the change.
    settle();
    screen.host.runUntilIdle();
    EXPECT_TRUE(screen.host.exists(byIdentifier("qr_code_scan_scanner")));
    EXPECT_TRUE(screen.host.exists(byIdentifier("qr_code_scan_web_login_banner")));
    EXPECT_TRUE(screen.host.exists(byIdentifier("activation_code_scanner")));
    EXPECT_FALSE(screen.host.exists(byText(L10n::authentication_activation_qr_code_scanning_invalid_banner_title())));

    scan(model, "a:b:c");
    screen.host.runUntilIdle();
    EXPECT_TRUE(screen.host.exists(byText(L10n::authentication_activation_qr_code_scanning_invalid_banner_title())));

    scan(model, onlineCode(Kind::login));
    screen.host.runUntilIdle();
    EXPECT_FALSE(screen.host.exists(byIdentifier("qr_code_scan_scanner"))) << "nothing but an empty view while it is handled";
    // Goes past the one-second delay after the success, when the chosen screen is pushed.
    advance(1.1);
    screen.host.runUntilIdle();
    EXPECT_TRUE(screen.host.exists(byIdentifier("web_login_destination")));
    // A single entry shows that the destination was built once, and with the session of the
    // scanned code.
    EXPECT_EQ(opened, std::vector<std::string>{"web login u1"});
}

TEST_F(QRCodeScanTest, TheActivationScreenShowsTheErrorPageOrTheCheckmarkAndTheNextStep) {
    app_test::ensureFontProvider();
    auto failing = make(QRScanModel::ScanningType::activation);
    // The empty braces leave the destinations at their defaults.
    Screen failed(failing, {});
    settle();
    failed.host.runUntilIdle();
    EXPECT_TRUE(failed.host.exists(byIdentifier("qr_code_scan_scanner")));
    EXPECT_FALSE(failed.host.exists(byIdentifier("qr_code_scan_web_login_banner"))) << "no web-login hint here";
    scan(failing, "expired-code");
    // An expired code is one of the failures kept as an error, so the page appears in place of the
    // banner.
    auth->answer->send(Completion<OneAppAuthError>::failure(OneAppAuthError::expiredEnrollment{}));
    settle();
    failed.host.runUntilIdle();
    EXPECT_TRUE(failed.host.exists(byIdentifier("qr_code_expired_error_view")));

    auto accepted = make(QRScanModel::ScanningType::activation);
    Screen screen(accepted, {});
    settle();
    screen.host.runUntilIdle();
    scan(accepted, "good-code");
    auth->answer->send(Void{});
    settle();
    screen.host.runUntilIdle();
    // The checkmark fills the second between the accepted code and the push, so the next step must
    // not be there yet.
    EXPECT_TRUE(screen.host.exists(byIdentifier("qr_code_scan_success")));
    EXPECT_FALSE(screen.host.exists(byIdentifier("after_scan")));
    advance(1.1);
    screen.host.runUntilIdle();
    EXPECT_TRUE(screen.host.exists(byIdentifier("after_scan")));
}

} // namespace
} // namespace hvk
