#pragma once
// The state of the test login screen: the form (user name, tenant, how the test server is to run
// the second factor and signing) and the session it starts and ends. Everything runs on the main
// queue. Not the `hvk::LoginViewModel` of the activated device's login.
#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelCore/Session/AuthState.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk::testlogin {

/// The session operations of `AppCore` that the screen uses; `live()` acts on `AppCore::shared()`.
struct LoginSession {
    std::function<bool()> isLoggedIn;
    /// The current state first, then every change.
    std::function<AnyPublisher<AuthState, Never>()> authenticationState;
    std::function<void()> validateSession;
    std::function<void(const std::optional<Error>&)> setNotAuthenticated;
    std::function<void()> removeAuth;
    std::function<void(std::function<void(const std::optional<Error>&)>)> invalidateSession;

    static LoginSession live();
};

/// The signed ticket of the test back-end; `live()` uses the process's token signing key.
struct LoginTicket {
    /// Whether the token signing key is there (then the login needs no call to "login").
    std::function<bool()> keyAvailable;
    /// Makes and keeps the ticket for the user name; false when none was made.
    std::function<bool(const std::string&)> generate;
    /// The test back-end's session cookie for the user name.
    std::function<void(const std::string&)> setTicketCookie;

    static LoginTicket live();
};

/// The session's duration as the screen shows it; an object of its own so that the tick every
/// second redraws only the row that observes it, not the screen.
class SessionClock : public ObservableObject {
public:
    Published<std::string> elapsedTime{this, ""};
};

/// When the running (or last) session became live, for every login screen of the process: a
/// screen opened while a session runs tells since when it runs, not "please log in".
struct LoginHistory {
    std::optional<Date> lastActiveSession;
    static const std::shared_ptr<LoginHistory>& shared();
};

class LoginViewModel : public ObservableObject {
public:
    struct Dependencies {
        /// None: resolved from the container.
        std::shared_ptr<VeslApiAuthenticationProtocol> api;
        std::optional<LoginSession> session;
        std::optional<LoginTicket> ticket;
        /// None: the main queue.
        SchedulerPtr mainQueue;
        /// None: the wall clock.
        std::function<Date()> now;
        /// None: the setting of the process.
        std::optional<std::string> username;
        /// None: the process's.
        std::shared_ptr<LoginHistory> history;
    };

    LoginViewModel();
    explicit LoginViewModel(Dependencies dependencies);
    ~LoginViewModel() override = default;

    Published<std::string> username{this, ""};
    Published<std::string> tenant{this, ""};
    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> lastError{this, std::nullopt};
    Published<TransactionVerificationType> selectedVerificationType{this,
                                                                    TransactionVerificationType::default_};
    Published<SignAction> selectedSignAction{this, SignAction::default_};
    Published<TokenType> selectedTokenType{this, TokenType::opticalChallenge};
    /// When the last session became live (from the history at start); never cleared, so a
    /// logged-out screen tells the last login.
    Published<std::optional<Date>> lastActiveSession{this, std::nullopt};
    std::optional<AuthState> previousState;
    /// The screen's elapsed-time text; kept after a logout, when it is no longer shown.
    const std::shared_ptr<SessionClock> sessionClock = std::make_shared<SessionClock>();

    /// The ticket path when the signing key is there, the server path otherwise.
    virtual void login();
    virtual void ticketLogin();
    virtual void serverLogin();
    virtual void observeAuthenticationState();
    virtual void cancelSubscriptions();

    /// Ends the session ("logout"); the loading state ends with it.
    void logout();
    /// What a screen made with `startActionImmediately` runs: logout while logged in, else login.
    void startAction();
    bool isLoggedIn() const;

    /// The session's duration at `tick` in short units ("1 min, 5 sec"); none while logged out or
    /// before any session.
    std::optional<std::string> elapsedTimeText(Date tick) const;
    Date now() const { return now_(); }
    const SchedulerPtr& mainQueue() const { return mainQueue_; }

private:
    void apply(const AuthState& state);
    void completeLogin();

    std::shared_ptr<VeslApiAuthenticationProtocol> api_;
    LoginSession session_;
    LoginTicket ticket_;
    SchedulerPtr mainQueue_;
    std::function<Date()> now_;
    std::shared_ptr<LoginHistory> history_;
    /// When this screen completed the login it now waits to see live.
    std::optional<Date> completedAt_;
    CancellableSet cancellables_;
};

} // namespace hvk::testlogin
