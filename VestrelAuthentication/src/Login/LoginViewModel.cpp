#include "VestrelAuthentication/Login/LoginViewModel.h"

#include "VestrelAuthentication/Login/TestLoginSettings.h"
#include "VestrelAuthenticationCore/Activation/DeviceInfo.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/JWT.h"
#include "VestrelCore/Networking/TestBackendSettings.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/DateComponentsFormatter.h"
#include "reactive/Reactive.h"

#include <utility>

namespace hvk::testlogin {

LoginSession LoginSession::live() {
    return LoginSession{
        .isLoggedIn = [] { return AppCore::shared().isLoggedIn(); },
        .authenticationState = [] { return AppCore::shared().authenticationState.publisher(); },
        .validateSession = [] { AppCore::shared().validateSession(); },
        .setNotAuthenticated =
            [](const std::optional<Error>& error) { AppCore::shared().setNotAuthenticated(error); },
        .removeAuth = [] { AppCore::shared().removeAuth(); },
        .invalidateSession =
            [](std::function<void(const std::optional<Error>&)> completion) {
                AppCore::shared().invalidateSession(std::move(completion));
            },
    };
}

LoginTicket LoginTicket::live() {
    return LoginTicket{
        .keyAvailable = [] { return TestBackendSettings::current().signingKey.has_value(); },
        .generate =
            [](const std::string& username) {
                const auto device = identifierForVendor();
                return JWTGenerator::generateToken(
                    username, device ? std::optional<std::string>(device->uuidString()) : std::nullopt);
            },
        .setTicketCookie =
            [](const std::string& username) {
                if (auto config = Container::shared().optional<ServerConfig>())
                    CookieStore::setFinTicket(username, *config);
            },
    };
}

const std::shared_ptr<LoginHistory>& LoginHistory::shared() {
    static const auto history = std::make_shared<LoginHistory>();
    return history;
}

LoginViewModel::LoginViewModel()
    : LoginViewModel(Dependencies{}) {}

LoginViewModel::LoginViewModel(Dependencies dependencies)
    : api_(dependencies.api ? std::move(dependencies.api)
                            : Container::shared().resolve<VeslApiAuthenticationProtocol>())
    , session_(dependencies.session ? std::move(*dependencies.session) : LoginSession::live())
    , ticket_(dependencies.ticket ? std::move(*dependencies.ticket) : LoginTicket::live())
    , mainQueue_(dependencies.mainQueue ? std::move(dependencies.mainQueue) : MainQueue::scheduler())
    , now_(dependencies.now ? std::move(dependencies.now) : std::function<Date()>([] { return Date::now(); }))
    , history_(dependencies.history ? std::move(dependencies.history) : LoginHistory::shared()) {
    username = dependencies.username ? std::move(*dependencies.username) : testLoginUsername();
    lastActiveSession = history_->lastActiveSession;
}

bool LoginViewModel::isLoggedIn() const {
    return session_.isLoggedIn();
}

void LoginViewModel::login() {
    if (ticket_.keyAvailable())
        ticketLogin();
    else
        serverLogin();
}

void LoginViewModel::serverLogin() {
    cancelSubscriptions();
    isLoading = true;
    observeAuthenticationState();
    const std::string user = username.peek();
    const std::string tenantText = tenant.peek();
    const auto signAction =
        selectedSignAction.peek() == SignAction::default_ ? SignAction::accept : selectedSignAction.peek();
    std::weak_ptr<const void> alive = lifetime();
    cancellables_.push_back(
        api_->login(user, tenantText.empty() ? std::nullopt : std::optional<std::string>(tenantText),
                    signAction, selectedVerificationType.peek(), selectedTokenType.peek())
            .receiveOn(mainQueue_)
            .sink(
                [this, alive, user](const Completion<Error>& completion) {
                    if (alive.expired())
                        return;
                    if (completion.isFailure()) {
                        lastError = completion.error();
                        isLoading = false;
                        session_.setNotAuthenticated(completion.error());
                        return;
                    }
                    ticket_.setTicketCookie(user);
                    session_.validateSession();
                },
                [](const Void&) {}));
}

void LoginViewModel::ticketLogin() {
    cancelSubscriptions();
    isLoading = true;
    observeAuthenticationState();
    const std::string user = username.peek();
    const bool made = ticket_.generate(user);
    ticket_.setTicketCookie(user);
    if (made) {
        session_.validateSession();
        return;
    }
    // No ticket: the login ends here. Lowered by hand, since a session that already was logged out
    // without error publishes a state equal to the last one, which the observer skips.
    session_.setNotAuthenticated(std::nullopt);
    lastError = std::nullopt;
    isLoading = false;
}

void LoginViewModel::observeAuthenticationState() {
    std::weak_ptr<const void> alive = lifetime();
    cancellables_.push_back(
        session_.authenticationState().receiveOn(mainQueue_).sink([this, alive](const AuthState& state) {
            if (!alive.expired())
                apply(state);
        }));
}

void LoginViewModel::apply(const AuthState& state) {
    if (previousState && *previousState == state)
        return;
    const std::optional<AuthState> previous = std::exchange(previousState, state);
    if (!previous)
        return;
    if (state.isNotAuthenticated()) {
        // Every way into a logged-out state ends the loading: from a login attempt, a session or a
        // logout under way.
        lastError = state.error();
        isLoading = false;
        return;
    }
    const auto* now = state.as<AuthState::loggedIn>();
    if (!now)
        return;
    // The first answer of "authenticate", also of a new login while a session ran: completed here.
    if (!now->removeAuth && (previous->isNotAuthenticated() || previous->isFullyLoggedIn())) {
        completeLogin();
        return;
    }
    if (previous->isLoggedInCase() && now->removeAuth) {
        lastActiveSession = std::exchange(completedAt_, std::nullopt).value_or(now_());
        history_->lastActiveSession = lastActiveSession.peek();
        isLoading = false;
        return;
    }
}

void LoginViewModel::completeLogin() {
    // The app dismisses the login as soon as the session is complete, which may end this screen and
    // its view model before the new state reaches them: the session's start is kept first, for the
    // next login screen, and nothing of this object is touched afterwards.
    completedAt_ = now_();
    history_->lastActiveSession = completedAt_;
    const auto removeAuth = session_.removeAuth;
    removeAuth();
}

void LoginViewModel::cancelSubscriptions() {
    for (auto& cancellable : cancellables_)
        cancellable.cancel();
    cancellables_.clear();
}

void LoginViewModel::logout() {
    std::weak_ptr<const void> alive = lifetime();
    auto session = session_;
    auto queue = mainQueue_;
    session_.invalidateSession([this, alive, session, queue](const std::optional<Error>& error) {
        session.setNotAuthenticated(error);
        // The loading ends with the logout even without an observer (a screen made to log out at
        // once has none yet) or when the observer skips the state.
        queue->schedule([this, alive, error] {
            if (alive.expired())
                return;
            lastError = error;
            isLoading = false;
        });
    });
}

void LoginViewModel::startAction() {
    isLoading = true;
    if (isLoggedIn()) {
        logout();
        return;
    }
    login();
}

std::optional<std::string> LoginViewModel::elapsedTimeText(Date tick) const {
    const auto& since = lastActiveSession.peek();
    if (!isLoggedIn() || !since)
        return std::nullopt;
    DateComponentsFormatter formatter;
    formatter.unitsStyle = DateComponentsFormatter::UnitsStyle::short_;
    return formatter.string(*since, tick).value_or("");
}

} // namespace hvk::testlogin
