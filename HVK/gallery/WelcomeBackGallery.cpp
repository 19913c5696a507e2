#include "WelcomeBackGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/WelcomeBack/ActivationAppPinView.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationView.h"
#include "VestrelAuthenticationCore/WelcomeBack/BiometryChangedView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelAuthenticationCore/WelcomeBack/WelcomeBackView.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "localauth/LAContext.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Future.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

/// What the screens of this page asked of the demonstration services, newest last.
class WelcomeBackGalleryLog : public ObservableObject {
public:
    Published<std::string> last{this, "Nothing asked yet"};
    void note(std::string text) {
        MainQueue::scheduler()->schedule([this, text = std::move(text)] { last = text; });
    }
    static WelcomeBackGalleryLog& shared() {
        static WelcomeBackGalleryLog log;
        return log;
    }
};

/// The biometric factor as the device's prompt answers it. The enrolled set seen when the page is
/// first opened stands for the one of the activation: a later change of enrolment in the panel is
/// a changed biometry, and a lockout locks biometrics.
class DeviceBiometricsFetcher final : public BiometricsFetcherProtocol {
public:
    explicit DeviceBiometricsFetcher(std::shared_ptr<SimulatedDevice> device)
        : device_(std::move(device))
        , activationSet_(device_->biometryDomainState()) {}

    AnyPublisher<BiometricAuthenticationFactor, BiometricsFetcherError> getBiometricAuthenticationFactor() override {
        if (auto unavailable = checkBiometricsAvailability())
            return Fail<BiometricAuthenticationFactor>(*unavailable);
        auto device = device_;
        return Future<BiometricAuthenticationFactor, BiometricsFetcherError>(
                   [device](Promise<BiometricAuthenticationFactor, BiometricsFetcherError> promise) {
                       LAContext(device).evaluatePolicy(
                           LAPolicy::deviceOwnerAuthenticationWithBiometrics,
                           L10n::generic_biometric_fingerprint_prompt_body(),
                           [promise](bool success, std::optional<LAError> error) {
                               if (success)
                                   promise.succeed(BiometricAuthenticationFactor::none{});
                               else
                                   promise.fail(biometricsFetcherError(error.value_or(LAError{LAErrorCode::authenticationFailed})));
                           });
                   });
    }

    std::optional<BiometricsFetcherError> checkBiometricsAvailability() override {
        if (device_->biometricsEnrolled() && device_->biometryDomainState() != activationSet_)
            return BiometricsFetcherError::biometricsChanged;
        std::optional<LAError> error;
        if (!LAContext(device_).canEvaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, &error))
            return biometricsFetcherError(error.value_or(LAError{LAErrorCode::biometryNotAvailable}));
        return std::nullopt;
    }

private:
    std::shared_ptr<SimulatedDevice> device_;
    Data activationSet_;
};

/// The authentication variant of this page: every answer comes at once and is noted in the caption.
class GalleryAuthenticationClient final : public AuthenticationProtocol {
public:
    bool existingAppPin = false;

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override {
        return done("Biometrics activated with the checked context");
    }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return done("Biometrics skipped"); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override {
        return Just(existingAppPin).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override {
        return done(option == AppPinSelectionOption::skipSettingUpAppPin ? "Kept the earlier PIN"
                                                                          : "Chose a new PIN");
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override {
        WelcomeBackGalleryLog::shared().note("New app PIN registered");
        return Just(true).setFailureType<Error>();
    }
    AnyPublisher<bool, Error> reactivate(std::string) override { return Just(true).setFailureType<Error>(); }
    bool isActivated() override { return true; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override { return done("Logged out"); }
    void clearUserActivationData(const std::function<void()>& completion) override { completion(); }
    void clearAllUserActivations() override { WelcomeBackGalleryLog::shared().note("All activations cleared"); }
    bool isSoftLockFunctionalityAvailable() override { return true; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        return Just(Void{}).setFailureType<AuthenticationError>();
    }
    AnyPublisher<Void, Error> syncContracts() override { return Just(Void{}).setFailureType<Error>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return state_; }
    void setMultiContractState(std::optional<MultiContractState> state) override { state_ = state; }

private:
    AnyPublisher<Void, Error> done(const char* what) {
        WelcomeBackGalleryLog::shared().note(what);
        return Just(Void{}).setFailureType<Error>();
    }
    std::optional<MultiContractState> state_;
};

std::shared_ptr<GalleryAuthenticationClient> galleryAuthenticationClient() {
    static const auto client = std::make_shared<GalleryAuthenticationClient>();
    return client;
}

/// The services the screens resolve, registered once for the process of the test build.
void installWelcomeBackGalleryServices() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& container = Container::shared();
        auto device = container.resolve<SimulatedDevice>();
        container.register_<AuthenticationProtocol>([] { return galleryAuthenticationClient(); });
        // Made now: the enrolment of the moment the page opens stands for the activation's.
        auto fetcher = std::make_shared<DeviceBiometricsFetcher>(device);
        container.register_<BiometricsFetcherProtocol>([fetcher] { return fetcher; });
        container.register_<AuthenticationApi>(
            [] { return std::make_shared<AuthenticationApiClient>(AuthenticationApiClient::preview()); });
        container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
        container.register_<NavigationHelper>([] {
            return std::make_shared<NavigationHelper>(NavigationHelper{
                .onReonboarding = [] { WelcomeBackGalleryLog::shared().note("Reactivation asked for"); },
                .onBiometricsChange =
                    [](const std::string&, NavigationHelper::BiometricsChangeCompletion completion) {
                        completion(true, std::nullopt);
                    },
                .shouldDeacticateAfterBiometricsChange = false,
                .onError = [] { WelcomeBackGalleryLog::shared().note("Login left after an error"); },
            });
        });
    });
}

std::function<void(std::optional<Error>)> noteFinish(std::string step) {
    return [step = std::move(step)](std::optional<Error> error) {
        WelcomeBackGalleryLog::shared().note(step + (error ? " ended with an error" : " finished"));
    };
}

/// A row that pushes its screen. Most of these screens hide the navigation bar and offer no way
/// back, so the gallery lays a small close button of its own over them.
struct WelcomeBackRow {
    std::string title;
    std::string id;
    std::function<AnyView()> destination;

    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        auto make = destination;
        return NavigationLink(
            shown.binding(),
            [make, shown] {
                return ZStack({.alignment = Alignment::topTrailing},
                              {make(), Button("Close", [shown] { shown.set(false); })
                                           .font(Font::footnote)
                                           .padding(EdgeInsets{.top = 56, .leading = 0, .bottom = 0, .trailing = 16})
                                           .accessibilityIdentifier("welcome_back_close")});
            },
            Text(title).accessibilityIdentifier("welcome_back_" + id));
    }
};

// The screens of the rows, each with its view model made once for the pushed screen.
struct GalleryWelcomeBack {
    bool locked;
    AppPinAvailability availability;
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([this] { return WelcomeBackViewModel::make(locked, availability); });
        return WelcomeBackView(model);
    }
};

struct GalleryActivationPinStep {
    bool existing;
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([this] {
            galleryAuthenticationClient()->existingAppPin = existing;
            return std::make_shared<ActivationAppPinViewModel>(std::nullopt, noteFinish("The app-PIN step"));
        });
        return ActivationAppPinView{model, true};
    }
};

struct GalleryEnrolmentStep {
    bool optional;
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject(
            [] { return std::make_shared<BiometricsInformationViewModel>(noteFinish("The biometrics step")); });
        if (!optional)
            return BiometricsInformationView{model, false};
        // As the one-app activation shows it: optional, with its own texts.
        const auto name = localizedName(model->biometryType());
        return BiometricsInformationView{model, true, L10n::authentication_activation_activate_biometrics_body_1_ios(name),
                                         L10n::authentication_activation_activate_biometrics_body_2_ios(name)};
    }
};

AnyView welcomeBackRow(const std::string& title, const std::string& id, std::function<AnyView()> destination) {
    return WelcomeBackRow{title, id, std::move(destination)};
}

} // namespace

AnyView WelcomeBackGalleryPage::body(ViewContext& cx) const {
    installWelcomeBackGalleryServices();
    auto& log = cx.observedObject(std::shared_ptr<WelcomeBackGalleryLog>(&WelcomeBackGalleryLog::shared(),
                                                                           [](WelcomeBackGalleryLog*) {}));
    auto welcomeBack = [](bool locked, AppPinAvailability availability) {
        return [locked, availability] { return AnyView(GalleryWelcomeBack{locked, availability}); };
    };
    auto activationPin = [](bool existing) {
        return [existing] { return AnyView(GalleryActivationPinStep{existing}); };
    };
    auto enrolment = [](bool optional) {
        return [optional] { return AnyView(GalleryEnrolmentStep{optional}); };
    };
    return NavigationStack(
               List({
                   Section("Welcome back",
                           {
                               welcomeBackRow("PIN available", "available", welcomeBack(false, AppPinAvailability::available)),
                               welcomeBackRow("PIN soft-locked", "soft_locked", welcomeBack(false, AppPinAvailability::softLocked)),
                               welcomeBackRow("Biometrics locked", "locked", welcomeBack(true, AppPinAvailability::available)),
                           }),
                   Section("Lock notices",
                           {
                               welcomeBackRow("Hard lock", "hard_lock", [] { return AnyView(HardLockView()); }),
                               welcomeBackRow("Biometry changed", "biometry_changed",
                                              [] { return AnyView(BiometryChangedView(false)); }),
                               welcomeBackRow("Biometry changed, deactivated", "biometry_deactivated",
                                              [] { return AnyView(BiometryChangedView(true)); }),
                           }),
                   Section("Activation steps",
                           {
                               welcomeBackRow("App PIN, earlier PIN kept or replaced", "existing_pin", activationPin(true)),
                               welcomeBackRow("App PIN, new PIN", "new_pin", activationPin(false)),
                               welcomeBackRow("Biometrics enrolment", "enrolment", enrolment(false)),
                               welcomeBackRow("Biometrics enrolment, optional", "enrolment_optional", enrolment(true)),
                           }),
                   Section("Asked of the variant", {caption(log.last.value(), "welcome_back_log")}),
               }).navigationTitle("Welcome back"))
        .accessibilityIdentifier("gallery_welcome_back");
}

} // namespace hvk::gallery
