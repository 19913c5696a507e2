#include "PinGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryView.h"
#include "VestrelAuthenticationCore/Pin/AppPinView.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

using namespace std::chrono_literals;

/// The PIN the demonstration check refuses, as a back-end would refuse a PIN it knows.
constexpr const char* refusedNewPin = "246813";

struct PinDotsDemo {
    AnyView body(ViewContext& cx) const {
        auto& entered = cx.state<std::optional<std::string>>(std::nullopt);
        auto binding = entered.binding();
        return VStack({.alignment = HAlign::center, .spacing = 8},
                      {
                          caption("Entered PIN: " + entered.get().value_or("none"), "pin_gallery_entered"),
                          Button("Clear the dots", [binding] { binding.set(std::nullopt); })
                              .accessibilityIdentifier("pin_gallery_clear"),
                          AnyView(PinDotEntryView{6, binding}),
                      })
            .navigationTitle("Keypad and dots")
            .accessibilityIdentifier("pin_gallery_dots");
    }
};

struct NewPinDemo {
    AnyView body(ViewContext& cx) const {
        auto& accepted = cx.state<std::optional<std::string>>(std::nullopt);
        static const auto check = std::make_shared<PinHandlerClient>([](const std::string& pin) {
            // Answers after a moment, so the loading overlay shows.
            return Just(pin != refusedNewPin).delay(800ms, MainQueue::scheduler()).eraseToAnyPublisher();
        });
        // The set-up hides the navigation bar; the page offers its own way back.
        auto dismiss = cx.dismiss();
        return ZStack({.alignment = Alignment::bottom},
                      {
                          AnyView(AppPinView(accepted.binding(), check)),
                          VStack({.alignment = HAlign::center, .spacing = 2},
                                 {
                                     caption("Accepted PIN: " + accepted.get().value_or("none") + " (refused: " +
                                                 refusedNewPin + ")",
                                             "pin_gallery_accepted"),
                                     Button("Back to the gallery", [dismiss] { dismiss(); })
                                         .font(Font::footnote)
                                         .accessibilityIdentifier("pin_gallery_leave"),
                                 })
                              .padding(Edges::bottom, 4),
                      })
            .accessibilityIdentifier("pin_gallery_new_pin");
    }
};

/// What the page's stand-in back-end answers to a PIN, and what the screens reported.
struct PinGalleryState : ObservableObject {
    bool softLock = true;
    /// Without the soft lock the back-end reports the attempts left; each wrong PIN takes one.
    int attemptsLeft = 3;
    Published<std::string> log{this, "none"};
    Published<int> reactivations{this, 0};
    void note(std::string line) { log = std::move(line); }
    static const std::shared_ptr<PinGalleryState>& shared() {
        static const auto state = std::make_shared<PinGalleryState>();
        return state;
    }
};

AppPinEntryRetryError reportedAttempts(int left) {
    if (left >= 3)
        return AppPinEntryRetryError::threeAttemptsLeft;
    if (left == 2)
        return AppPinEntryRetryError::twoAttemptsLeft;
    if (left == 1)
        return AppPinEntryRetryError::oneAttemptLeft;
    return AppPinEntryRetryError::locked;
}

/// The stand-ins of the variant's services for the PIN screens of this page: every PIN is wrong
/// (the back-end answers after a moment), a biometric login waits, the client offers the soft
/// lock as the page says. Registered when a PIN screen of this page opens.
void installPinGalleryServices() {
    auto& container = Container::shared();
    auto wrongPin = [](std::string) -> AuthenticationApi::Step {
        auto& state = *PinGalleryState::shared();
        std::optional<AppPinEntryRetryError> attempts;
        if (!state.softLock)
            attempts = reportedAttempts(--state.attemptsLeft);
        return Fail<Void>(AuthenticationError(AuthenticationError::wrongPin{attempts}))
            .delay(600ms, MainQueue::scheduler())
            .eraseToAnyPublisher();
    };
    auto open = [] { return Empty<Void, AuthenticationError>(false); };
    container.register_<AuthenticationApi>([wrongPin, open] {
        return std::make_shared<AuthenticationApiClient>(
            [open](BiometricAuthenticationFactor) { return open(); }, wrongPin, open, [open](std::string) { return open(); },
            open, [open](BiometricAuthenticationFactor, std::optional<NextAuthStep>) { return open(); },
            [open](std::string, std::optional<NextAuthStep>) { return open(); });
    });
    auto done = [] { return Just(Void{}).setFailureType<Error>(); };
    container.register_<AuthenticationProtocol>([done] {
        return std::make_shared<AuthClientFailing>(
            [done](std::shared_ptr<LAContext>) { return done(); }, done, [] { return Just(false).setFailureType<Error>(); },
            [done](AppPinSelectionOption) { return done(); },
            [](std::optional<std::string>, std::string) { return Just(true).setFailureType<Error>(); },
            [](std::string) { return Just(true).setFailureType<Error>(); }, [] { return true; }, [] { return false; },
            [] { return Just(Void{}).setFailureType<AuthenticationError>(); }, done,
            [](const std::function<void()>& completion) { completion(); },
            [] { PinGalleryState::shared()->note("All activations cleared"); },
            [] { return PinGalleryState::shared()->softLock; }, done, [] { return false; });
    });
    container.register_<BiometricsFetcherProtocol>([] {
        return std::make_shared<BiometricsFetcherClient>(
            [] { return Empty<BiometricAuthenticationFactor, BiometricsFetcherError>(false); },
            []() -> std::optional<BiometricsFetcherError> { return std::nullopt; });
    });
    container.register_<AuthenticationTextsConfigurationProtocol>([] {
        return std::make_shared<AuthenticationTextsOneAppConfiguration>(
            L10n::authentication_forgot_app_pin_reactivation_dialog_description());
    });
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
    container.register_<NavigationHelper>([] {
        return std::make_shared<NavigationHelper>(NavigationHelper{
            .onReonboarding = [] {
                auto& state = *PinGalleryState::shared();
                state.reactivations = state.reactivations.value() + 1;
            },
            .onBiometricsChange = [](const std::string&,
                                     NavigationHelper::BiometricsChangeCompletion completion) { completion(true, std::nullopt); },
            .shouldDeacticateAfterBiometricsChange = false,
            .onError = [] { PinGalleryState::shared()->note("Login left after an error"); },
        });
    });
}

/// The login's PIN entry against the page's stand-ins, with the stored wrong-PIN count reset.
struct PinEntryDemo {
    bool softLock = true;
    AnyView body(ViewContext& cx) const {
        const bool soft = softLock;
        auto model = cx.stateObject([soft] {
            auto& state = *PinGalleryState::shared();
            state.softLock = soft;
            state.attemptsLeft = 4;
            installPinGalleryServices();
            if (auto defaults = Container::shared().optional<UserDefaultsClient>())
                defaults->appPinTryCountReset();
            else
                UserDefaultsClient::live().appPinTryCountReset();
            return AppPinEntryViewModel::make(false);
        });
        return AnyView(AppPinEntryView{model}).accessibilityIdentifier(soft ? "pin_gallery_entry_soft" : "pin_gallery_entry_plain");
    }
};

struct PinForgottenDemo {
    bool biometryAvailable = true;
    AnyView body(ViewContext& cx) const {
        const bool available = biometryAvailable;
        auto model = cx.stateObject([available] {
            installPinGalleryServices();
            return std::make_shared<PinForgottenViewModel>(available, false);
        });
        return PinForgottenView{model, [](PinForgottenViewModel::DismissReason reason) {
                                    PinGalleryState::shared()->note(
                                        reason == PinForgottenViewModel::DismissReason::runBiometrics ? "Closed: biometrics"
                                                                                                      : "Closed: back");
                                }};
    }
};

struct PinGalleryLog {
    AnyView body(ViewContext& cx) const {
        auto& state = cx.observedObject(PinGalleryState::shared());
        return VStack({.alignment = HAlign::leading, .spacing = 4},
                      {
                          caption("Last report: " + state.log.value(), "pin_gallery_log"),
                          caption("Reactivations asked for: " + std::to_string(state.reactivations.value()),
                                  "pin_gallery_reactivations"),
                      });
    }
};

AnyView entry(std::string title, std::string identifier, std::function<AnyView()> destination) {
    return NavigationLink(Text(std::move(title)), std::move(destination)).accessibilityIdentifier(std::move(identifier));
}

} // namespace

AnyView PinGalleryPage::body(ViewContext&) const {
    return NavigationStack(
        List({
                 Section("Keypad", {entry("Keypad and dots", "pin_gallery_entry_dots", [] { return AnyView(PinDotsDemo{}); })}),
                 Section("New app PIN",
                         {entry("Set a new app PIN", "pin_gallery_entry_new_pin", [] { return AnyView(NewPinDemo{}); })}),
                 Section("PIN entry at login",
                         {
                             entry("With the soft lock", "pin_gallery_entry_soft_lock",
                                   [] { return AnyView(PinEntryDemo{true}); }),
                             entry("Without the soft lock", "pin_gallery_entry_no_soft_lock",
                                   [] { return AnyView(PinEntryDemo{false}); }),
                         }),
                 Section("Forgotten PIN",
                         {
                             entry("With usable biometrics", "pin_gallery_entry_forgotten_biometrics",
                                   [] { return AnyView(PinForgottenDemo{true}); }),
                             entry("Without biometrics", "pin_gallery_entry_forgotten_plain",
                                   [] { return AnyView(PinForgottenDemo{false}); }),
                             AnyView(PinGalleryLog{}),
                         }),
             })
            .navigationTitle("PIN screens")
            .accessibilityIdentifier("pin_gallery"));
}

} // namespace hvk::gallery
