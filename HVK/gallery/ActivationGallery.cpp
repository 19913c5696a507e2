#include "ActivationGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Activation/ActivationErrorView.h"
#include "VestrelAuthenticationCore/Activation/ActivationSuccessView.h"
#include "VestrelAuthenticationCore/Activation/NotActivatedView.h"
#include "VestrelAuthenticationCore/Activation/SecondFactorDisclaimer.h"
#include "VestrelAuthenticationCore/Activation/TermsConditionsView.h"
#include "VestrelAuthenticationCore/Activation/TwoAppActivationView.h"
#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "GalleryRoutes.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <string>

namespace hvk::gallery {

namespace {

using E = OneAppAuthError;

/// A screen of the activation holding its last failure, shown at first; retry and the page's way
/// back bring the content.
struct OneAppErrorDemo {
    OneAppAuthError initial;
    bool withRetry = true;

    AnyView body(ViewContext& cx) const {
        auto& error = cx.state<std::optional<OneAppAuthError>>(initial);
        auto& retries = cx.state<int>(0);
        OneAppRetryAction retry;
        if (withRetry)
            retry = [retries] { retries.set(retries.get() + 1); };
        auto binding = error.binding();
        auto shown = initial;
        auto content = VStack({.alignment = HAlign::leading, .spacing = 12},
                              {
                                  Text("The screen's content").accessibilityIdentifier("activation_gallery_content"),
                                  caption("Retries: " + std::to_string(retries.get()), "activation_gallery_retries"),
                                  Button("Show the error again", [binding, shown] { binding.set(shown); })
                                      .accessibilityIdentifier("activation_gallery_show_again"),
                                  Spacer(),
                              })
                           .padding(16);
        // The pages hide the back button; the gallery's own control leads back.
        auto dismiss = cx.dismiss();
        auto close = Button("Gallery", [dismiss] { dismiss(); }).accessibilityIdentifier("activation_gallery_close");
        return oneAppAuthError(content, binding, retry).toolbar({ToolbarItemAt(ToolbarPlacement::leading, close)});
    }
};

AnyView activationEntry(std::string title, std::string identifier, std::function<AnyView()> destination) {
    return NavigationLink(Text(std::move(title)), std::move(destination))
        .accessibilityIdentifier(std::move(identifier));
}

AnyView errorEntry(std::string title, std::string id, OneAppAuthError error, bool withRetry = true) {
    return activationEntry(std::move(title), "activation_gallery_entry_" + id,
                 [error, withRetry] { return AnyView(OneAppErrorDemo{error, withRetry}); });
}

UserDefaultsClient reactivationMarker(bool reactivated) {
    auto defaults = UserDefaultsClient::mock();
    defaults.getAppReactivationAfterDeviceChange = [reactivated]() -> std::optional<bool> { return reactivated; };
    return defaults;
}

struct ActivationOutcomeDemo {
    std::function<AnyView(std::function<void()>)> screen;
    AnyView body(ViewContext& cx) const {
        auto dismiss = cx.dismiss();
        return screen([dismiss] { dismiss(); });
    }
};


/// The gallery's own way back, in a row above screens that hide the navigation bar.
AnyView withGalleryClose(ViewContext& cx, AnyView screen) {
    auto dismiss = cx.dismiss();
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {
                      Button("Gallery", [dismiss] { dismiss(); })
                          .padding(8)
                          .accessibilityIdentifier("activation_gallery_close"),
                      std::move(screen),
                  });
}

struct DemoAcceptanceFailure {
    std::string description() const { return "the back-end refused the agreement"; }
};

/// The terms screen whose agreement always fails, with a document the gallery serves.
struct TermsDemo {
    AnyView body(ViewContext& cx) const {
        auto provider = std::make_shared<const TermsConditionsApiProviderClient>(
            [] { return Fail<Void>(Error(DemoAcceptanceFailure{})); });
        return withGalleryClose(cx, TermsConditionsView(provider, std::string(activationTermsDocumentRoute)));
    }
};

/// The general activation error with the hotline's contact sheet.
struct ActivationErrorDemo {
    AnyView body(ViewContext& cx) const {
        auto& contact = cx.state<bool>(false);
        auto dismiss = cx.dismiss();
        auto shown = contact.binding();
        return callHotlineOverlay(AnyView(ActivationErrorView{[dismiss] { dismiss(); }, [shown] { shown.set(true); }}),
                                  shown)
            .navigationBarHidden();
    }
};

/// A two-app variant for the demonstration: the web login finds no push confirmation in the
/// token, the other steps refuse.
std::shared_ptr<TwoAppAuthenticationProtocol> demoTwoAppClient() {
    using VC = TwoAppAuthenticationProtocol::ViewController;
    auto refuse = [] { return Fail<Void>(Error(ActivationError::generalActivationFailure)); };
    return std::make_shared<TwoAppAuthClientFailing>(
        [](std::shared_ptr<VC>) { return Fail<std::string>(Error(ActivationError::pushNotActivated)); },
        [refuse](std::string) { return refuse(); }, [refuse](std::shared_ptr<LAContext>) { return refuse(); }, refuse,
        [] { return Fail<bool>(Error(ActivationError::generalActivationFailure)); },
        [refuse](AppPinSelectionOption) { return refuse(); },
        [](std::optional<std::string>, std::string) { return Fail<bool>(Error(ActivationError::generalActivationFailure)); },
        [](std::string) { return Fail<bool>(Error(ActivationError::generalActivationFailure)); },
        [] { return Fail<Void, AuthenticationError>(AuthenticationError(AuthenticationError::technical{})); },
        [] { return false; }, [] { return false; }, [refuse](const SecIdentity&, std::string) { return refuse(); },
        refuse, [](const std::function<void()>& completion) { completion(); }, [] {}, [] { return false; },
        [](std::optional<NextAuthStep>) {
            return Fail<Void, AuthenticationError>(AuthenticationError(AuthenticationError::technical{}));
        },
        refuse, [] { return false; });
}

/// The two-app activation over the demonstration variant, from its start screen.
struct TwoAppActivationDemo {
    std::shared_ptr<NavigationModel> navigation;
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([] {
            TwoAppActivationServices services{
                .appCore = AppCoreClient::live(),
                .authClient = demoTwoAppClient(),
                .mainQueue = MainQueue::scheduler(),
                .cryptoClient = CryptoClient{},
                .technicalStorageClient = TechnicalStorageClient{},
                .bioSecureStorageClient = std::nullopt,
                .userDefaultsClient = UserDefaultsClient::mock(),
                .validateSession = [] {},
                .setNotAuthenticated = [](const std::optional<Error>&) {},
                .makeAppPinViewModel = nullptr,
            };
            return TwoAppActivationViewModel::make(std::move(services));
        });
        return withGalleryClose(cx, AnyView(TwoAppActivationView{model}).environmentObject(navigation));
    }
};

/// The second-factor disclaimer on its own; its button leads back.
struct DisclaimerDemo {
    AnyView body(ViewContext& cx) const {
        auto dismiss = cx.dismiss();
        auto model = cx.stateObject([dismiss] { return std::make_shared<SecondFactorAuthDisclaimerViewModel>([dismiss] { dismiss(); }); });
        return withGalleryClose(cx, AnyView(SecondFactorAuthenticationDisclaimerView{model}).navigationBarHidden());
    }
};

} // namespace

AnyView activationTermsDocument() {
    return ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12},
                              {
                                  Text("Terms of use").font(Font::title),
                                  Text("1. The app is offered to the bank's private customers."),
                                  Text("2. Keep your device and your access data safe."),
                              })
                           .padding(16)
                           .accessibilityIdentifier("activation_gallery_terms_document")});
}

namespace {
} // namespace

AnyView ActivationGalleryPage::body(ViewContext&) const {
    // The hard-lock page needs the one-app client, which only a one-app build registers.
    const bool hardLockAvailable = Container::shared().optional<HardLockTextsProtocol>() &&
                                   Container::shared().optional<OneAppAuthenticationProtocol>();
    std::vector<AnyView> errors{
        errorEntry("Technical error", "technical", E::technical{}),
        errorEntry("Technical error without retry", "technical_no_retry", E::technical{}, false),
        errorEntry("Temporary error", "temporary", E::temporaryWithResume{}),
        errorEntry("Permanent error", "permanent", E::permanent{}),
        errorEntry("User locked", "user_locked", E::userLocked{}),
        errorEntry("Invalid enrolment", "invalid_enrollment", E::invalidEnrollment{}),
        errorEntry("QR code expired", "expired", E::expiredEnrollment{}),
        errorEntry("No phone number", "no_phone", E::invalidPhoneNumber{}),
        errorEntry("Maintenance", "maintenance", E::maintenance{}),
        errorEntry("Mandatory app update", "update", E::mandatoryAppUpdate{}),
    };
    if (hardLockAvailable)
        errors.push_back(errorEntry("Hard lock", "hard_lock", E::hardLock{}));
    auto navigation = AppCore::shared().navigationModel;
    return NavigationStack(
        List({
                 Section("Outcomes",
                         {
                             activationEntry("Activation success", "activation_gallery_entry_success",
                                   [] {
                                       return AnyView(ActivationOutcomeDemo{[](std::function<void()> done) {
                                           return AnyView(ActivationSuccessView(reactivationMarker(false), done));
                                       }});
                                   }),
                             activationEntry("Activation success after a device change", "activation_gallery_entry_reactivated",
                                   [] {
                                       return AnyView(ActivationOutcomeDemo{[](std::function<void()> done) {
                                           return AnyView(ActivationSuccessView(reactivationMarker(true), done));
                                       }});
                                   }),
                             activationEntry("Contract added", "activation_gallery_entry_contract",
                                   [] {
                                       return AnyView(ActivationOutcomeDemo{[](std::function<void()> done) {
                                           return AnyView(AddContractSuccessView{done});
                                       }});
                                   }),
                             activationEntry("Not activated", "activation_gallery_entry_not_activated",
                                   [navigation] {
                                       return AnyView(NotActivatedView{{L10n::generic_activate(), [] {}}, [] {}})
                                           .environmentObject(navigation);
                                   }),
                         }),
                 Section("One-app errors", std::move(errors)),
                 Section("Terms, activation errors and the second factor",
                         {
                             activationEntry("Terms of use, the agreement fails", "activation_gallery_entry_terms",
                                             [] { return AnyView(TermsDemo{}); }),
                             activationEntry("Activation error", "activation_gallery_entry_activation_error",
                                             [] { return AnyView(ActivationErrorDemo{}); }),
                             activationEntry("Second-factor disclaimer", "activation_gallery_entry_disclaimer",
                                             [] { return AnyView(DisclaimerDemo{}); }),
                             activationEntry("Two-app activation without push confirmation",
                                             "activation_gallery_entry_two_app",
                                             [navigation] { return AnyView(TwoAppActivationDemo{navigation}); }),
                         }),
             })
            .navigationTitle("Activation")
            .accessibilityIdentifier("activation_gallery"));
}

} // namespace hvk::gallery
