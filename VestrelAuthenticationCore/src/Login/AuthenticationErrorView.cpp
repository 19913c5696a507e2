#include "VestrelAuthenticationCore/Login/AuthenticationErrorView.h"

#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "foundation/URL.h"
#include "ui/RichText.h"
#include "ui/Views.h"

#include <cassert>

namespace hvk {

namespace {

AnyView makeDeviceChangeCopy() {
    return VStack({.alignment = HAlign::leading},
                  {
                      Text(L10n::authentication_deactivated_device_error_copy_upper_part())
                          .font(Typography::bodyRegularM())
                          .padding(Edges::bottom, 16),
                      Text(AttributedText()
                               .withFont(L10n::authentication_deactivated_device_error_copy_bold_part(),
                                         Typography::bodyStrongM())
                               .withFont(" " + L10n::authentication_deactivated_device_error_copy_bottom_part(),
                                         Typography::bodyRegularM())),
                  });
}

/// `offline` is the network fallback's; a model made for it anyway shows the temporary error.
AuthenticationErrorViewType screenTypeFor(const AuthenticationErrorViewType& type) {
    assert(!type.is<AuthenticationErrorViewType::offline>() && "this should be handled in AuthenticationView");
    if (type.is<AuthenticationErrorViewType::offline>())
        return AuthenticationErrorViewType::technical{};
    return type;
}

std::string imageNameFor(const AuthenticationErrorViewType& type) {
    using T = AuthenticationErrorViewType;
    if (type.is<T::deactivated>() || type.is<T::technical>() || type.is<T::offline>())
        return "Illustrations/Auth/Warning/120x120";
    if (type.is<T::deviceChange>())
        return "Illustrations/Auth/DeactivatedDevice/120x120";
    if (type.is<T::passwordChange>() || type.is<T::userLocked>())
        return "Illustrations/Auth/Ebanking/120x120";
    return "Illustrations/Auth/Maintenance/120x120";
}

} // namespace

AuthenticationErrorViewModel::AuthenticationErrorViewModel(AuthenticationErrorViewType type,
                                                           std::function<void()> action)
    : AuthenticationErrorViewModel(screenTypeFor(type), std::move(action), 0) {}

AuthenticationErrorViewModel::AuthenticationErrorViewModel(AuthenticationErrorViewType type,
                                                           std::function<void()> action, int)
    : imageName(imageNameFor(type))
    , deviceChangeCopy(makeDeviceChangeCopy())
    , type_(std::move(type)) {
    using T = AuthenticationErrorViewType;
    // The lower buttons only touch this model's flag: they reach it while the model lives.
    auto showMenu = [alive = std::weak_ptr<AuthenticationErrorViewModel*>(alive_)] {
        if (auto self = alive.lock())
            (*self)->showContactMenu = true;
    };
    if (type_.is<T::deactivated>()) {
        title = L10n::authentication_login_error_app_deactivated_title();
        content = Text(L10n::authentication_login_error_app_deactivated_copy());
        upperButtonConfiguration = ButtonConfiguration{L10n::authentication_login_error_reactivate_app_button_title(),
                                                       std::move(action)};
    } else if (type_.is<T::deviceChange>()) {
        title = L10n::authentication_deactivated_device_error_title();
        content = deviceChangeCopy;
        upperButtonConfiguration = ButtonConfiguration{L10n::generic_ok(), std::move(action)};
    } else if (type_.is<T::passwordChange>()) {
        title = L10n::authentication_login_password_change_required_error_title();
        content = Text(L10n::authentication_login_password_change_required_error_copy());
        upperButtonConfiguration = ButtonConfiguration{
            L10n::authentication_login_password_change_required_error_button_text(), std::move(action)};
    } else if (type_.is<T::userLocked>()) {
        title = L10n::authentication_user_lock_title();
        content = Text(L10n::authentication_user_lock_description());
        lowerButtonConfiguration = ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callMenuSupport(); }};
    } else if (type_.is<T::technical>()) {
        title = L10n::authentication_login_temporary_error_title();
        content = Text(L10n::authentication_login_temporary_error_copy());
        upperButtonConfiguration =
            ButtonConfiguration{L10n::authentication_login_temporary_error_retry_button_text(), std::move(action)};
        lowerButtonConfiguration = ButtonConfiguration{L10n::generic_call_hotline(), showMenu};
    } else if (auto* maintenance = type_.as<T::maintenance>()) {
        if (auto* plain = std::get_if<MaintenanceMessage::plain>(&maintenance->message.value)) {
            title = plain->title;
            content = Text(plain->text.value_or(""));
        } else if (auto& html = std::get<MaintenanceMessage::html>(maintenance->message.value).text) {
            content = AnyView(HtmlAttributedText(*html, true));
        }
        lowerButtonConfiguration = ButtonConfiguration{L10n::generic_contact_us(), showMenu};
    }
}

AnyView AuthenticationErrorView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<AuthenticationErrorViewModel> weak = viewModel;
    Binding<bool> showContactMenu([weak] { auto m = weak.lock(); return m && m->showContactMenu.value(); },
                                  [weak](bool shown) {
                                      if (auto m = weak.lock())
                                          m->showContactMenu = shown;
                                  });
    ErrorView screen{ErrorView::ErrorImage::originalImage(model.imageName), model.title, model.content,
                     model.upperButtonConfiguration, model.lowerButtonConfiguration};
    return callHotlineOverlay(AnyView(screen).navigationBarHidden(), showContactMenu)
        .accessibilityIdentifier("authentication_error_view");
}

AnyView CallHotlineOverlayViewModifier::body(const AnyView& content) const {
    auto binding = isPresented;
    auto appCoreClient = loginAppCoreClient();
    return content.sheet(binding, [binding, appCoreClient] {
        auto sheet = appCoreClient.view(*URL::parse("//contact-sheet"), std::any(binding));
        return drillDownContext(modalContext(navigationViewWrapped(sheet), ModalContext::modal),
                                DrillDownContext::start);
    });
}

} // namespace hvk
