#include "VestrelAuthentication/Login/LoginView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationBarButton.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "reactive/Sources.h"
#include "ui/Environment.h"
#include "ui/Views.h"

#include <chrono>
#include <utility>
#include <vector>

namespace hvk::testlogin {

namespace {

template <class T>
Binding<T> loginBinding(const std::shared_ptr<LoginViewModel>& model, Published<T> LoginViewModel::*member,
                        T whenGone = T{}) {
    std::weak_ptr<LoginViewModel> weak = model;
    return Binding<T>(
        [weak, member, whenGone] {
            auto self = weak.lock();
            return self ? ((*self).*member).value() : whenGone;
        },
        [weak, member](T value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

template <class E, std::size_t N>
AnyView loginOptionPicker(std::string title, Binding<E> selection, const std::array<E, N>& cases,
                          std::string identifier) {
    std::vector<PickerItem<E>> items;
    for (auto value : cases)
        items.push_back({value, LoginView::optionTitle(json::rawValue(value))});
    // A picker that shows its choice in the row.
    return Picker(std::move(title), selection, std::move(items))
        .pickerStyle(PickerStyle::wheel)
        .accessibilityIdentifier(std::move(identifier));
}

/// "Current Session: " and the duration; the only view that observes the clock.
struct SessionDurationRow {
    std::shared_ptr<SessionClock> clock;

    AnyView body(ViewContext& cx) const {
        const auto& observed = cx.observedObject(clock);
        return Text("Current Session: " + observed.elapsedTime.value())
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .accessibilityIdentifier("test_login_session_duration");
    }
};

AnyView loginHeader(const LoginViewModel& model, bool loggedIn) {
    const auto& since = model.lastActiveSession.value();
    std::string status;
    std::string voice;
    if (!since) {
        status = L10n::authentication_please_login_label();
        voice = status;
    } else if (loggedIn) {
        status = L10n::authentication_login_logged_in_since_voice(numericDateTimeText(*since));
        voice = L10n::authentication_login_logged_in_since_voice(dateTimeText(*since));
    } else {
        status = L10n::authentication_login_last_login_at_voice(numericDateTimeText(*since));
        voice = L10n::authentication_login_last_login_at_voice(dateTimeText(*since));
    }
    return HStack({.alignment = VAlign::center},
                  {assetImage(loggedIn ? "Icons/Admin/LockOpen/Outlined-20"
                                       : "Icons/Admin/LockClosed/Outlined-20")
                       .accessibilityHidden(true),
                   Text(status).accessibilityLabel(voice).accessibilityIdentifier("test_login_status"),
                   AnyView(NavigationBarButton{.image = "line.horizontal.3",
                                               .route = URL::parse("//contact-menu")})
                       .foregroundColor(ColorAssets::componentsMainNavigationIosOnlyAction())})
        .animation(Animation::defaultAnimation(), loggedIn);
}

} // namespace

std::string LoginView::optionTitle(std::string_view rawValue) {
    return rawValue == "default" ? L10n::authentication_login_select_option_label() : std::string(rawValue);
}

AnyView LoginView::body(ViewContext& cx) const {
    const bool startNow = startActionImmediately;
    auto viewModel = cx.stateObject([make = makeViewModel, startNow] {
        auto model = make ? make() : std::make_shared<LoginViewModel>();
        if (startNow)
            model->startAction();
        return model;
    });
    const auto& model = cx.observedObject(viewModel);
    const auto clock = viewModel->sessionClock;
    auto& expanded = cx.state<bool>(false);
    const bool loggedIn = model.isLoggedIn();
    std::weak_ptr<LoginViewModel> weak = viewModel;

    std::vector<AnyView> sessionRows;
    if (const auto& error = model.lastError.value())
        sessionRows.push_back(statusBannerView(*error).accessibilityIdentifier("test_login_error"));
    sessionRows.push_back(AnyView(CustomTextField{.text = loginBinding(viewModel, &LoginViewModel::username),
                                                  .placeholder = "",
                                                  .label = L10n::authentication_login_username_label()})
                              .disabled(loggedIn)
                              .accessibilityIdentifier("test_login_username"));
    if (loggedIn) {
        sessionRows.push_back(AnyView(SessionDurationRow{clock}));
        sessionRows.push_back(Button(L10n::authentication_logout_label(), [weak] {
                                  if (auto self = weak.lock())
                                      self->logout();
                              }).accessibilityIdentifier("test_login_logout"));
    } else {
        sessionRows.push_back(
            AnyView(CustomTextField{.text = loginBinding(viewModel, &LoginViewModel::tenant),
                                    .placeholder = "",
                                    .label = L10n::authentication_login_tenant_label(),
                                    .keyboardType = KeyboardType::numberPad})
                .accessibilityIdentifier("test_login_tenant"));
    }

    std::vector<AnyView> optionRows;
    const bool open = *expanded;
    optionRows.push_back(Button([expanded] { expanded.set(!*expanded); },
                                HStack({Text(L10n::menu_further_options_title_text()), Spacer(),
                                        assetImage(open ? "Icons/Navigation/ChevronUp/Outlined-20"
                                                        : "Icons/Navigation/ChevronDown/Outlined-20")
                                            .foregroundColor(ColorAssets::standardAccent500())})
                                    .contentShape())
                             .buttonStyle(PlainButtonStyle::shared())
                             .accessibilityIdentifier("test_login_further_options"));
    if (open)
        optionRows.push_back(
            VStack({.alignment = HAlign::center},
                   {loginOptionPicker(L10n::authentication_login_trx_option_label(),
                                      loginBinding(viewModel, &LoginViewModel::selectedVerificationType),
                                      allTransactionVerificationTypes, "test_login_verification_type"),
                    Divider(),
                    loginOptionPicker(L10n::authentication_login_sign_action_option_label(),
                                      loginBinding(viewModel, &LoginViewModel::selectedSignAction),
                                      allSignActions, "test_login_sign_action"),
                    Divider(),
                    loginOptionPicker(L10n::authentication_login_token_type_option_label(),
                                      loginBinding(viewModel, &LoginViewModel::selectedTokenType,
                                                   TokenType::opticalChallenge),
                                      allTokenTypes, "test_login_token_type")}));

    auto list =
        List({Section(std::move(sessionRows), loginHeader(model, loggedIn)), Section(std::move(optionRows))});
    auto loginButton = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                            L10n::authentication_login_label(),
                                                            [weak] {
                                                                if (auto self = weak.lock())
                                                                    self->login();
                                                            }))
                           .padding()
                           .accessibilityIdentifier("test_login_login");

    auto screen = backport(themedListStyle(VStack({.alignment = HAlign::center}, {list, loginButton}))
                               .background(ColorAssets::backgroundDefault(), Edges::all))
                      .listBackgroundHidden();
    // Every second while shown: the duration of the running session.
    screen = screen.onReceive<Scheduler::Instant, Never>(
        timerPublisher(std::chrono::seconds(1), viewModel->mainQueue()),
        [weak, clock](const Scheduler::Instant&) {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto text = self->elapsedTimeText(self->now()); text && *text != clock->elapsedTime.peek())
                clock->elapsedTime = *text;
        });
    screen = screen.environment<HorizontalSizeClassKey>(UserInterfaceSizeClass::regular);
    screen = loadingOverlayWithText(screen, model.isLoading.value(), "Authenticating", 0);
    screen = networkFallback(screen, loginBinding(viewModel, &LoginViewModel::lastError), false, true, true,
                             nullptr, [weak] {
                                 if (auto self = weak.lock())
                                     self->login();
                             });
    return screen.accessibilityIdentifier("test_login_view");
}

} // namespace hvk::testlogin
