#include "ActivationGallery.h"
#include "DemoCaption.h"

#include "VestrelAuthenticationCore/Activation/ActivationSuccessView.h"
#include "VestrelAuthenticationCore/Activation/NotActivatedView.h"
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
             })
            .navigationTitle("Activation")
            .accessibilityIdentifier("activation_gallery"));
}

} // namespace hvk::gallery
