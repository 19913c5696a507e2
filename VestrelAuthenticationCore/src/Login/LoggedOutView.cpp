/*
 * Turns the end of a session into the logout screen and leads the user back from it. An observer
 * follows the authentication states: it completes a logout in progress after a delay, and it
 * writes loggedOut into AppCore once a session has ended. The modifier reads that logoutState and
 * swaps its content for the logout view, whose button calls backToLogin to set the state to none
 * and bring the content back. The observer and the views meet only through AppCore, so both must
 * work on the same instance.
 */
#include "VestrelAuthenticationCore/Login/LoggedOutView.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/MaintenanceCheckManager.h"
#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "di/Container.h"
#include "ui/Drawing.h"
#include "ui/Views.h"

#include <chrono>
#include <mutex>

namespace hvk {

namespace {

std::shared_ptr<AppCore> coreOrShared(std::shared_ptr<AppCore> core) {
    return core ? std::move(core) : AppCore::sharedPointer();
}

// Expects the previous state first and the current one second. The pair loadingLogout,
// notAuthenticated passes, while a step from a fully logged-in state to loadingLogout does not,
// since the logout is still running. A login that breaks off before it was complete does not pass
// either, so it brings up no logout screen.
bool endsSession(const std::vector<AuthState>& pair) {
    if (pair.size() != 2 || !pair[1].isNotAuthenticated())
        return false;
    return pair[0].is<AuthState::loadingLogout>() || pair[0].isFullyLoggedIn();
}

} // namespace

LoggedOutObserver::LoggedOutObserver(std::shared_ptr<AppCore> appCore)
    : mainQueue(loginMainQueue())
    , appCoreClient(loginAppCoreClient())
    , apiProvider(Container::shared().optional<AuthenticationApi>())
    , core(coreOrShared(std::move(appCore))) {}

// Call it once, on an object already owned by a shared_ptr: without an owner the weak pointer
// below stays empty and logoutState is never written. A second call would add a second pair of
// subscriptions.
void LoggedOutObserver::start() {
    auto client = appCoreClient;
    std::weak_ptr<LoggedOutObserver> weak = weak_from_this();
    // Holds its own copy of the client, so it works without the observer. It runs on the value and
    // again on the completion; the repeat does no harm, because a pair of two notAuthenticated
    // states does not pass endsSession.
    auto finishLogout = [client] { client.setAuthenticationState(AuthState::notAuthenticated{}); };
    // Only the first logout this observer sees counts; a later one is a new observer's.
    appCoreClient.authStatePublisher()
        .first([](const AuthState& state) { return state.is<AuthState::loadingLogout>(); })
        .delay(std::chrono::seconds(1), mainQueue)
        .sink([finishLogout](const Completion<Never>&) { finishLogout(); },
              [weak, client, finishLogout](const AuthState&) {
                  // The user logged out: end the server's session and the variant's (whose logout
                  // also locks the authenticator), not only the local state. The requests take
                  // the session's cookies before the local end of the session removes them.
                  if (client._invalidateSession)
                      client.invalidateSession([](const std::optional<Error>&) {});
                  // This request needs a living observer, because its subscription is stored
                  // there. Its result is ignored, so a server failure cannot keep the user logged
                  // in locally.
                  if (auto self = weak.lock(); self && self->apiProvider)
                      self->apiProvider->logout()
                          .sink([](const Completion<AuthenticationError>&) {}, [](const Void&) {})
                          .store(self->subscriptions);
                  // Runs as soon as the requests are started, without waiting for their answers.
                  finishLogout();
              })
        .store(subscriptions);

    // Reacts to any end of a session, not only to the logout finished above. A session that goes
    // straight from fully logged in to notAuthenticated arrives here too, and the error in the new
    // state is passed on with loggedOut.
    slidingWindow(appCoreClient.authStatePublisher(), 2)
        .filter(endsSession)
        .receiveOn(mainQueue)
        .sink([weak](const std::vector<AuthState>& pair) {
            auto self = weak.lock();
            // A forced logout takes precedence and must not be overwritten by the ordinary
            // loggedOut state.
            if (!self || self->core->logoutState.value().is<LogoutState::forcedLogout>())
                return;
            self->core->logoutState = LogoutState::loggedOut{pair[1].error()};
        })
        .store(subscriptions);
}

// The observer takes a copy of the pointer because core moves from it. Members are initialised in
// the order the class declares them, so loggedOutObserver has to stay declared before core.
LoggedOutViewModel::LoggedOutViewModel(std::shared_ptr<AppCore> appCore)
    : loggedOutObserver(std::make_shared<LoggedOutObserver>(appCore))
    , core(coreOrShared(std::move(appCore))) {
    // Started here and not in the observer's own constructor, where weak_from_this would still be
    // empty.
    loggedOutObserver->start();
}

void LoggedOutViewModel::backToLogin() {
    if (auto client = Container::shared().optional<AuthenticationProtocol>())
        client->setMultiContractState(std::nullopt);
    // With none, LoggedOutViewModifier shows its content again.
    core->logoutState = LogoutState::none{};
    core->resetSessionValidationManager();
    MaintenanceCheckManager::shared().shouldFetchMaintenanceMessages = true;
}

AnyView LoggedOutViewModifier::body(const AnyView& content, ViewContext& cx) const {
    auto& core = cx.observedObject(loggedOutViewModel->core);
    // Observed for its own sake: the check of isPresenting below has to run again when a
    // presentation opens or closes.
    cx.observedObject(core.navigationModel);
    const auto& logout = core.logoutState.value();
    // The states none and forcedLogout leave the content in place; they are not handled by this
    // screen.
    const bool shows = logout.is<LogoutState::loading>() || logout.is<LogoutState::loggedOut>();
    // While something is presented over the content, the swap waits; it happens on the redraw
    // after the presentation has closed.
    if (shows && !core.navigationModel->isPresenting.value())
        return LoggedOutView{loggedOutViewModel};
    return content;
}

AnyView LoggedOutView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto& core = cx.observedObject(model.core);
    // Starts false and is set on appearance, so the first pass draws only the picture, and the
    // texts with the button fade in afterwards.
    auto animateCheckmark = cx.state<bool>(false);
    const auto& logout = core.logoutState.value();
    if (logout.is<LogoutState::loading>())
        return LoadingView{};
    if (!logout.is<LogoutState::loggedOut>())
        return AnyView();

    // Chooses the picture, the texts and the button label; the button does the same in both cases.
    const bool expired = core.sessionValidationManager->isSessionExpired.value();
    std::weak_ptr<LoggedOutViewModel> weak = viewModel;
    auto content = VStack(
        {.alignment = HAlign::center},
        {
            Image::asset(expired ? "Illustrations/Auth/Inactive/120x120" : "Illustrations/Auth/Logout/120x120"),
            If(*animateCheckmark,
               VStack({.alignment = HAlign::center, .spacing = 0},
                      {
                          Text(expired ? L10n::authentication_logout_session_time_out_title()
                                       : L10n::authentication_logout_title())
                              .font(Typography::titleStrongXL())
                              .foregroundColor(ColorAssets::typographyTitle())
                              .padding(Edges::top, 32),
                          Text(expired ? L10n::generic_http_unauthorized_message() : L10n::authentication_logout_body())
                              .font(Typography::titleRegularM())
                              .foregroundColor(ColorAssets::typographyText())
                              .padding(Edges::top, 16),
                          AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                               expired ? L10n::authentication_login_label()
                                                                       : L10n::authentication_logout_button_text(),
                                                               [weak] {
                                                                   if (auto self = weak.lock())
                                                                       self->backToLogin();
                                                               }))
                              .padding(Edges::top, 16),
                      })
                   .transition(Transition::fade())),
        });
    auto screen = addBackgroundColor(paddingView(content.multilineTextAlignment(TextAlignment::center), true, Edges::all))
                      .animation(Animation::easeInOut(0.5))
                      .onAppear([animateCheckmark] { animateCheckmark.set(true); });
    return screen.accessibilityIdentifier("logged_out_view");
}

AnyView loggedOutHandling(const AnyView& view) {
    auto model = std::make_shared<LoggedOutViewModel>();
    // The page drops the login screens once the user is in, and their observers with them. The
    // newest one is kept, so that a logout begun in the logged-in app is still finished. Never
    // freed: it must not run at the program's end after the app state is gone.
    static std::mutex newestMutex;
    // The static keeps a shared owner, so the newest model lives on when its view is dropped. An
    // older model goes on replacement, unless a view still holds it.
    static auto* newest = new std::shared_ptr<LoggedOutViewModel>();
    {
        std::lock_guard lock(newestMutex);
        *newest = model;
    }
    // The model is moved only after it was copied into the static above; the other order would
    // store a null pointer.
    return view.modifier(LoggedOutViewModifier{std::move(model)});
}

} // namespace hvk
