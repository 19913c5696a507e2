#include "ActivationSetupGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelOneApp/ActivationSetup/AskForCameraAccess.h"
#include "VestrelOneApp/ActivationSetup/ChoosePhoneNumber.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationAppPin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "VestrelOneApp/ActivationSetup/QRCodeScanSuccess.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <memory>
#include <mutex>
#include <string>

namespace hvk::gallery {

namespace {

/// What the screens of this page asked of the demonstration client, newest last.
class ActivationSetupGalleryLog : public ObservableObject {
public:
    Published<std::string> last{this, "Nothing asked yet"};
    Published<int> logins{this, 0};
    void note(std::string text) {
        MainQueue::scheduler()->schedule([this, text = std::move(text)] { last = text; });
    }
    static ActivationSetupGalleryLog& shared() {
        static ActivationSetupGalleryLog log;
        return log;
    }
};

/// The one-app client of this page: the steps succeed at once, except the login of the success
/// screen, which stays open (each start is counted), and the numbers of the phone number choice.
class GalleryOneAppClient final : public OneAppAuthenticationProtocol {
public:
    std::optional<MultiContractState> state;

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override {
        return done("Biometrics activated after the device's check");
    }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return done("Biometrics skipped"); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override { return Just(false).setFailureType<Error>(); }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return done("PIN option sent");
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        note("App PIN set");
        return Just(true).setFailureType<Error>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return Just(true).setFailureType<Error>(); }
    bool isActivated() override { return false; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return done("Logged out"); }
    void clearUserActivationData(const std::function<void()>& completion) override {
        note("Activation data cleared");
        completion();
    }
    void clearAllUserActivations() override { note("All activations cleared"); }
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        MainQueue::scheduler()->schedule([] {
            auto& log = ActivationSetupGalleryLog::shared();
            log.logins = log.logins.value() + 1;
        });
        return Empty<Void, AuthenticationError>(false); // the demonstration's login never ends
    }
    AnyPublisher<Void, Error> syncContracts() override { return done("Contracts synchronised"); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return state; }
    void setMultiContractState(std::optional<MultiContractState> value) override { state = value; }

    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string, ActivationCodeType) override { return oneApp("Code submitted"); }
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override {
        return Just(RequestSMSConfirmationCodeModel{30000, "+41 •• ••• •• 12"}).setFailureType<OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string) override { return oneApp("SMS code sent"); }
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override { return oneApp("Enrolment completed"); }
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string) override { return oneApp("Enrolled with the code"); }
    AnyPublisher<Void, AuthenticationError> authenticate() override {
        return Just(Void{}).setFailureType<AuthenticationError>();
    }
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string) override { return oneApp("Recovered"); }
    AnyView viewAfterQRScan() override { return AnyView(QRCodeScanSuccessView{}); }
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError> requiresAdditionalAuthenticationSteps() override {
        return Just(AdditionalAuthenticationStepModel{}).setFailureType<AuthenticationError>();
    }
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override {
        return Just(std::vector<PhoneNumberOption>{{"private", "+41 79 123 45 67", false},
                                                   {"business", "+41 78 765 43 21", true}})
            .setFailureType<OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string id) override {
        return oneApp("Number chosen: " + id);
    }
    AnyPublisher<Void, Error> retrieveTermsOfService() override { return done("Terms loaded"); }
    AnyPublisher<Void, AuthenticationError> acceptTerms() override {
        return Just(Void{}).setFailureType<AuthenticationError>();
    }

private:
    static void note(std::string text) { ActivationSetupGalleryLog::shared().note(std::move(text)); }
    static AnyPublisher<Void, Error> done(std::string what) {
        note(std::move(what));
        return Just(Void{}).setFailureType<Error>();
    }
    static AnyPublisher<Void, OneAppAuthError> oneApp(std::string what) {
        note(std::move(what));
        return Just(Void{}).setFailureType<OneAppAuthError>();
    }
};

/// The one-app cases as they come; anything else technical.
class GalleryErrorClient final : public OneAppAuthErrorProtocol {
public:
    OneAppAuthError mapError(const Error& error) const override {
        if (auto oneApp = error.as<OneAppAuthError>())
            return *oneApp;
        return OneAppAuthError::technical{};
    }
};

std::shared_ptr<GalleryOneAppClient> galleryClient() {
    static const auto client = std::make_shared<GalleryOneAppClient>();
    return client;
}

/// The services the screens resolve, registered once for the process of the test build.
void installActivationSetupGalleryServices() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& container = Container::shared();
        // Under both interfaces by name: the app registers its own client under the plain one.
        container.register_<AuthenticationProtocol>([] { return galleryClient(); });
        container.register_<OneAppAuthenticationProtocol>([] { return galleryClient(); });
        container.register_<OneAppAuthErrorProtocol>([] { return std::make_shared<GalleryErrorClient>(); });
        if (!container.optional<AVCaptureDeviceClient>())
            container.register_<AVCaptureDeviceClient>([] { return std::make_shared<AVCaptureDeviceClient>(AVCaptureDeviceClient::live()); });
        if (!container.optional<OpenSettingsClient>())
            container.register_<OpenSettingsClient>([] { return std::make_shared<OpenSettingsClient>(OpenSettingsClient::live()); });
    });
}

/// The logins the screen in front started, read on that screen.
struct LoginsCaption {
    AnyView body(ViewContext& cx) const {
        auto& log = cx.observedObject(std::shared_ptr<ActivationSetupGalleryLog>(
            std::shared_ptr<ActivationSetupGalleryLog>{}, &ActivationSetupGalleryLog::shared()));
        return caption("Logins started: " + std::to_string(log.logins.value()), "activation_setup_screen_logins");
    }
};

/// A row that pushes its screen, after `prepare` set the client up for it. The screens hide the
/// back button, so the gallery lays a small close button of its own over them.
struct SetupRow {
    std::string title;
    std::string id;
    std::function<void()> prepare;
    std::function<AnyView()> destination;

    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        auto make = destination;
        auto ready = prepare;
        return NavigationLink(
            shown.binding(),
            [make, ready, shown] {
                if (ready)
                    ready();
                return ZStack({.alignment = Alignment::topLeading},
                              {make(), VStack({.alignment = HAlign::leading, .spacing = 2},
                                              {Button("Gallery", [shown] { shown.set(false); })
                                                   .font(Font::footnote)
                                                   .accessibilityIdentifier("activation_setup_close"),
                                               AnyView(LoginsCaption{})})
                                           .padding(EdgeInsets{.top = 56, .leading = 16, .bottom = 0, .trailing = 0})});
            },
            Text(title).accessibilityIdentifier("activation_setup_" + id));
    }
};

AnyView setupRow(std::string title, std::string id, std::function<void()> prepare, std::function<AnyView()> destination) {
    return AnyView(SetupRow{std::move(title), std::move(id), std::move(prepare), std::move(destination)});
}

void contractState(std::optional<MultiContractState> state) { galleryClient()->state = state; }

} // namespace

AnyView ActivationSetupGalleryPage::body(ViewContext& cx) const {
    installActivationSetupGalleryServices();
    auto& log = cx.observedObject(std::shared_ptr<ActivationSetupGalleryLog>(
        std::shared_ptr<ActivationSetupGalleryLog>{}, &ActivationSetupGalleryLog::shared()));
    return NavigationStack(
               List({
                   Section("Activation steps",
                           {
                               setupRow("App PIN, biometrics and success", "pin", [] { contractState(std::nullopt); },
                                        [] { return AnyView(InfoActivateAppPinView{}); }),
                               setupRow("Success, first activation", "success", [] { contractState(std::nullopt); },
                                        [] { return AnyView(OneAppActivationSuccessView{}); }),
                               setupRow("Success, added contract", "success_added",
                                        [] { contractState(MultiContractState::addContract); },
                                        [] { return AnyView(OneAppActivationSuccessView{}); }),
                               setupRow("Success, switched contract", "success_switched",
                                        [] { contractState(MultiContractState::switchContract); },
                                        [] { return AnyView(OneAppActivationSuccessView{}); }),
                               setupRow("Camera access before the scan", "camera", nullptr,
                                        [] { return AnyView(AskForCameraAccessView{}); }),
                               setupRow("QR code read, no activation code", "qr_success",
                                        [] { OneAppAuthAttemptManager::shared().activationCode = std::nullopt; },
                                        [] { return AnyView(QRCodeScanSuccessView{}); }),
                               setupRow("Phone number choice", "phone_numbers", nullptr,
                                        [] { return AnyView(ChoosePhoneNumberView{}); }),
                           }),
                   Section("Asked of the client",
                           {caption(log.last.value(), "activation_setup_log"),
                            caption("Logins started: " + std::to_string(log.logins.value()), "activation_setup_logins")}),
               }).navigationTitle("Activation set-up"))
        .accessibilityIdentifier("gallery_activation_setup");
}

} // namespace hvk::gallery
