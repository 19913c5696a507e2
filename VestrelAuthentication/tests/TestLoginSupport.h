/*
 * A login view model runs here over fakes that the test steers by hand. `LoginFixture` joins them:
 * the model reaches the session and the ticket through lambdas, and the API and the scheduler
 * through shared pointers. A login is recorded and stays open until the test answers it by its
 * index, while a logout finishes when the scheduler runs. The session and ticket lambdas hold raw
 * pointers to their fakes, so the fakes must outlive the models made over them.
 */
#pragma once
// What the test login's tests stand in for: the session operations of AppCore as a small state
// machine (as AppCore runs them), the login call as a subject the test answers, and a clock that
// follows the test scheduler.
#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelAuthentication/Login/LoginViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::testlogin::test {

/// AppCore's session: "authenticate" gives `loggedIn(false)` (or fails), `removeAuth` completes
/// it, "logout" passes through `loadingLogout` and answers on the scheduler.
class FakeSession : public ObservableObject {
public:
    explicit FakeSession(std::shared_ptr<TestScheduler> scheduler)
        : scheduler_(std::move(scheduler)) {}

    Published<AuthState> state{this, AuthState::notAuthenticated{}};
    // Read at each validation and never cleared here, so it fails later validations too until the
    // test resets it.
    std::optional<Error> authenticateFailure;
    // Read when the scheduled completion runs, not when the logout begins, so a test may still set
    // it in between.
    std::optional<Error> logoutFailure;
    // Counts attempts, including those that fail.
    int validations = 0;
    int logouts = 0;

    LoginSession session() {
        return LoginSession{
            .isLoggedIn = [this] { return state.peek().isFullyLoggedIn(); },
            .authenticationState = [this] { return state.publisher(); },
            .validateSession =
                [this] {
                    ++validations;
                    if (authenticateFailure)
                        state = AuthState::notAuthenticated{authenticateFailure};
                    else
                        state = AuthState::loggedIn{false};
                },
            .setNotAuthenticated =
                [this](const std::optional<Error>& error) { state = AuthState::notAuthenticated{error}; },
            .removeAuth =
                [this] {
                    // Moves only from `loggedIn{false}` to `loggedIn{true}`. When nobody is logged
                    // in, or the step is already done, nothing is assigned and so nothing is
                    // published again.
                    if (const auto* now = state.peek().as<AuthState::loggedIn>(); now && !now->removeAuth)
                        state = AuthState::loggedIn{true};
                },
            .invalidateSession =
                [this](std::function<void(const std::optional<Error>&)> completion) {
                    ++logouts;
                    // Set at once, before the answer. The completion does not change it: the state
                    // stays `loadingLogout` until another session operation, such as
                    // `setNotAuthenticated`, replaces it.
                    state = AuthState::loadingLogout{};
                    scheduler_->schedule([this, completion] { completion(logoutFailure); });
                },
        };
    }

private:
    std::shared_ptr<TestScheduler> scheduler_;
};

// The arguments of one login, kept at the same index as the subject that answers it.
struct LoginCall {
    std::string username;
    std::optional<std::string> tenant;
    SignAction signAction;
    TransactionVerificationType verificationType;
    TokenType tokenType;
};

/// Each login hands out a subject the test completes.
struct FakeLoginApi final : VeslApiAuthenticationProtocol {
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<Void, Error> login(std::string username, std::optional<std::string> tenant,
                                    SignAction signAction, TransactionVerificationType verificationType,
                                    TokenType tokenType) const override {
        // The call and its subject are appended together, so `calls[1]` and `answers[1]` belong to
        // the second login.
        calls.push_back({std::move(username), std::move(tenant), signAction, verificationType, tokenType});
        answers.emplace_back();
        return answers.back();
    }
    void succeed(std::size_t index) const {
        // The value goes first, since a finished stream delivers nothing more. `at` throws when no
        // login with this index was made.
        answers.at(index).send(Void{});
        answers.at(index).send(Completion<Error>::finished());
    }
    void fail(std::size_t index, Error error) const {
        answers.at(index).send(Completion<Error>::failure(std::move(error)));
    }

    // Mutable because the protocol declares `login` const, and it still has to record.
    mutable std::vector<LoginCall> calls;
    mutable std::vector<PassthroughSubject<Void, Error>> answers;
};

struct FakeTicket {
    bool keyAvailable = false;
    bool makes = true;
    std::vector<std::string> tickets;
    std::vector<std::string> cookies;

    // The lambdas read the flags when they are called, so a test can change `keyAvailable` or
    // `makes` after the model exists.
    LoginTicket ticket() {
        return LoginTicket{
            .keyAvailable = [this] { return keyAvailable; },
            .generate =
                [this](const std::string& user) {
                    // Only tickets that were made are listed; a refused attempt leaves no trace.
                    if (makes)
                        tickets.push_back(user);
                    return makes;
                },
            .setTicketCookie = [this](const std::string& user) { cookies.push_back(user); },
        };
    }
};

/// A view model over the fakes, on the scheduler, whose clock is 1 January 2026 plus the
/// scheduler's virtual time.
struct LoginFixture {
    // Must stay above `session`, whose initializer uses it: members are initialized in the order
    // of their declaration.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>(scheduler);
    std::shared_ptr<FakeLoginApi> api = std::make_shared<FakeLoginApi>();
    // Held by value, and the model's lambdas point into it and into the fixture itself, so a
    // fixture must not be copied or moved once it has made a model.
    FakeTicket ticket;
    std::shared_ptr<LoginHistory> history = std::make_shared<LoginHistory>();

    // Midnight UTC, in seconds since 1970.
    static constexpr double startOf2026 = 1767225600;

    // After 90 virtual seconds this gives 1767225690, so expiry times can be tested without
    // waiting.
    Date now() const {
        return Date::fromTimeIntervalSince1970(startOf2026 +
                                               std::chrono::duration<double>(scheduler->now()).count());
    }

    // A second call gives a new model over the same session, API and history, as when the login
    // screen is opened again.
    std::shared_ptr<LoginViewModel> makeViewModel() {
        return std::make_shared<LoginViewModel>(LoginViewModel::Dependencies{
            .api = api,
            .session = session->session(),
            .ticket = ticket.ticket(),
            .mainQueue = scheduler,
            .now = [this] { return now(); },
            .username = std::string("UJC459"),
            .history = history,
        });
    }
};

} // namespace hvk::testlogin::test
