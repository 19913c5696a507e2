/*
 * Maps an authentication error to a full page that takes the place of the content it is attached
 * to. The modifier watches the error binding, the error view picks the page by the error's type,
 * and small helpers add the quit control and the contact sheet. Pages that can retry receive the
 * binding and clear it, which brings the content back; the others receive no binding and are left
 * by their own controls or by navigation.
 */
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "VestrelOneApp/ActivationTerms/OneAppTermsConditionsView.h"

#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AppUpdateView.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelOneApp/Errors/OneAppActivationScreens.h"
#include "VestrelOneApp/Errors/OneAppBaseView.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

namespace {

constexpr std::string_view warningImage = "Illustrations/Auth/Warning/120x120";

/// Clears the error first, so that the content is back when the retry starts.
std::function<void()> clearingRetry(const OneAppErrorBinding& error, const OneAppRetryAction& retryAction) {
    // Both arguments are captured by value, as the button is pressed long after this call. The
    // retry action must not be empty, because calling an empty std::function throws; callers test
    // it before they come here.
    return [error, retryAction] {
        error.set(std::nullopt);
        retryAction();
    };
}

/// The pages inside the activation: no back button, the quit control.
AnyView activationPage(ViewContext& cx, const OneAppBaseView& page, const std::string& id) {
    // These flags live in the context of the page that calls the helper. They are separate from
    // any flag of similar name that the page keeps for itself.
    auto& showActionSheet = cx.state<bool>(false);
    auto& quitActivation = cx.state<bool>(false);
    return AnyView(page)
        .navigationBarBackButtonHidden()
        .modifier(QuitActivationViewModifier{showActionSheet.binding(), quitActivation.binding(), true})
        .accessibilityIdentifier(id);
}

/// A page whose only way on is the bank's contact sheet.
AnyView contactPage(ViewContext& cx, std::string_view image, const std::string& title,
                    const std::string& description, const std::string& id) {
    auto& showCallHotlineOverlay = cx.state<bool>(false);
    // The button closure copies the binding, not the reference to the state, and the overlay gets
    // the same binding, so a press opens the sheet.
    auto hotline = showCallHotlineOverlay.binding();
    OneAppBaseView page{std::string(image), title, description, false,
                        ButtonConfiguration{L10n::generic_contact_us(), [hotline] { hotline.set(true); }},
                        std::nullopt, 120, std::nullopt};
    return callHotlineOverlay(activationPage(cx, page, id), hotline);
}

} // namespace

// With an error set, the content is left out altogether and not merely covered. It returns as soon
// as the binding is set to nullopt.
AnyView OneAppAuthErrorViewModifier::body(const AnyView& content) const {
    if (!error.get())
        return content;
    return OneAppAuthErrorView{error, retryAction};
}

AnyView OneAppAuthErrorView::body() const {
    // Reads the error once, so the test and the visit below see the same value.
    const auto current = error.get();
    if (!current)
        return EmptyView();
    // The page is chosen at compile time for each alternative of the error. An alternative added
    // without a branch reaches the static_assert and stops the build, so no error can silently end
    // without a page.
    return std::visit(
        [this](const auto& value) -> AnyView {
            using Case = std::decay_t<decltype(value)>;
            using E = OneAppAuthError;
            // For example, a temporaryWithResume error from the Cronto activation comes with a
            // retry action, so the technical page retries. A technical error from there comes with
            // none, and the same page quits the activation instead.
            if constexpr (std::is_same_v<Case, E::technical> || std::is_same_v<Case, E::temporaryWithResume> ||
                          // These have no page of their own; a blank screen would leave no way out.
                          std::is_same_v<Case, E::migrationWrongPin> ||
                          std::is_same_v<Case, E::invalidConfirmationCode> ||
                          std::is_same_v<Case, E::invalidEnrollment>)
                return OneAppTechicalErrorView{error, retryAction};
            else if constexpr (std::is_same_v<Case, E::permanent>)
                return OneAppPermanentErrorView{};
            else if constexpr (std::is_same_v<Case, E::userLocked>)
                return OneAppUserLockedErrorView{};
            else if constexpr (std::is_same_v<Case, E::expiredEnrollment>)
                return QRCodeExpiredErrorView{};
            else if constexpr (std::is_same_v<Case, E::maintenance>)
                return OneAppMaintenanceView{};
            else if constexpr (std::is_same_v<Case, E::hardLock>)
                return OneAppHardLockView{};
            else if constexpr (std::is_same_v<Case, E::mandatoryAppUpdate>)
                return AppUpdateView(AppUpdateCheckData{false, std::nullopt},
                                     [](const std::optional<std::string>&) {});
            else if constexpr (std::is_same_v<Case, E::invalidPhoneNumber>)
                return NoPhoneNumberErrorView{error, retryAction};
            else if constexpr (std::is_same_v<Case, E::termsNotAccepted>)
                return OneAppTermsConditionsView(value.terms);
            else
                static_assert(sizeof(Case) == 0, "every case has its page");
        },
        current->value());
}

AnyView OneAppTechicalErrorView::body(ViewContext& cx) const {
    // This flag drives the link to the not-activated screen below; the quit control added by
    // activationPage has its own.
    auto& quitActivation = cx.state<bool>(false);
    auto& showCallHotlineOverlay = cx.state<bool>(false);
    auto quit = quitActivation.binding();
    auto hotline = showCallHotlineOverlay.binding();
    // With a retry action the button clears the error and runs it. Without one it sets the quit
    // flag, so the button still leads somewhere.
    auto primary = retryAction ? clearingRetry(error, retryAction) : std::function<void()>([quit] { quit.set(true); });
    OneAppBaseView page{std::string(warningImage),
                        L10n::authentication_activation_failed_title(),
                        L10n::authentication_activation_general_error_description(),
                        false,
                        ButtonConfiguration{L10n::authentication_login_temporary_error_retry_button_text(), primary},
                        ButtonConfiguration{L10n::generic_contact_us(), [hotline] { hotline.set(true); }},
                        120,
                        std::nullopt};
    // Resolved here and captured by the closure as a shared pointer, so the screens object still
    // exists when the link builds its destination.
    auto screens = OneAppActivationScreens::resolve();
    // The link is outermost and the overlay lies around the page, so both the contact sheet and
    // the navigation work from the same page.
    return hiddenNavigationLink(callHotlineOverlay(activationPage(cx, page, "one_app_technical_error_view"), hotline),
                                quit, [screens] { return screens->notActivated(); });
}

// No retry is offered: the error is final for this activation, so the page has just the contact
// button and the quit control.
AnyView OneAppPermanentErrorView::body(ViewContext& cx) const {
    return contactPage(cx, warningImage, L10n::authentication_activation_failed_title(),
                       L10n::authentication_activation_failed_description(), "one_app_permanent_error_view");
}

AnyView OneAppUserLockedErrorView::body(ViewContext& cx) const {
    return contactPage(cx, warningImage, L10n::authentication_user_lock_title(),
                       L10n::authentication_user_lock_description(), "one_app_user_locked_error_view");
}

// Uses its own picture of an invalid code in place of the shared warning image.
AnyView QRCodeExpiredErrorView::body(ViewContext& cx) const {
    return contactPage(cx, Asset::Illustrations::Auth::InvalidQr::size120x120,
                       L10n::authentication_activation_qr_code_expired_title(),
                       L10n::authentication_activation_qr_code_expired_description(), "qr_code_expired_error_view");
}

AnyView NoPhoneNumberErrorView::body(ViewContext& cx) const {
    // Without a retry action the button does nothing; the quit control leaves the activation.
    auto primary = retryAction ? clearingRetry(error, retryAction) : std::function<void()>([] {});
    // Unlike the technical error page, this one has no contact button and therefore no hotline
    // overlay.
    OneAppBaseView page{std::string(warningImage), L10n::authentication_activation_code_no_mtan_registered_title(),
                        L10n::authentication_activation_code_no_mtan_registered_description(), false,
                        ButtonConfiguration{L10n::authentication_login_temporary_error_retry_button_text(), primary},
                        std::nullopt, 120, std::nullopt};
    return activationPage(cx, page, "no_phone_number_error_view");
}

AnyView OneAppMaintenanceView::body(ViewContext& cx) const {
    auto& showContactSheet = cx.state<bool>(false);
    auto contact = showContactSheet.binding();
    // Built on the blocking page and not through activationPage, so it has no quit control; its
    // one button opens the contact sheet.
    BlockingPreconditionBaseView page{
        assetImage(Asset::Illustrations::Auth::Maintenance::size120x120),
        L10n::startup_maintenance_title(),
        L10n::authentication_login_maintenance_description(),
        nullptr,
        std::nullopt,
        std::nullopt,
        ButtonConfiguration{L10n::generic_contact_us(), [contact] { contact.set(true); }},
        16};
    return callHotlineOverlay(AnyView(page).navigationBarBackButtonHidden(), contact)
        .accessibilityIdentifier("one_app_maintenance_view");
}

// Both services are resolved when the view is constructed, so they must be registered before a
// hard lock error is displayed.
OneAppHardLockView::OneAppHardLockView()
    : textsConfig(Container::shared().resolve<HardLockTextsProtocol>())
    , authClient(Container::shared().resolve<OneAppAuthenticationProtocol>()) {}

AnyView OneAppHardLockView::body(ViewContext& cx) const {
    auto& showNotActivatedView = cx.state<bool>(false);
    auto show = showNotActivatedView.binding();
    // Copied to a local so that the closures share ownership of the client and do not refer to
    // this view, which may be gone when they run.
    auto client = authClient;
    auto screens = OneAppActivationScreens::resolve();
    auto screen = ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage(warningImage), textsConfig->title(), textsConfig->description(),
        ButtonConfiguration{L10n::authentication_login_error_reactivate_app_button_title(), [client, show] {
                                // The clearing is requested before the flag is set, so it precedes
                                // the move to the not-activated screen.
                                client->clearAllUserActivations();
                                show.set(true);
                            }});
    return hiddenNavigationLink(AnyView(screen)
                                    .onAppear([client] { client->clearAllUserActivations(); })
                                    .navigationBarHidden()
                                    .accessibilityIdentifier("one_app_hard_lock_view"),
                                show, [screens] { return screens->notActivated(); });
}

} // namespace hvk
