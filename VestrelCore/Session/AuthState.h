#pragma once
// The session state that AppCore publishes, and how the last session ended. Errors travel as
// `Error` (the error existential); an `APIError` inside is compared by its own equality.
#include "foundation/Error.h"

#include <optional>
#include <utility>
#include <variant>

namespace hvk {

class AuthState {
public:
    /// No back-end session; the error says why it ended or failed, when known.
    struct notAuthenticated {
        std::optional<Error> error = std::nullopt;
    };
    /// A back-end session exists; `removeAuth` turns true once the login flow is dismissed.
    struct loggedIn {
        bool removeAuth = false;
    };
    struct loadingLogout {};
    using Case = std::variant<notAuthenticated, loggedIn, loadingLogout>;

    AuthState()
        : case_(notAuthenticated{}) {}
    AuthState(notAuthenticated value) // NOLINT: a case is a state
        : case_(std::move(value)) {}
    AuthState(loggedIn value) // NOLINT
        : case_(value) {}
    AuthState(loadingLogout value) // NOLINT
        : case_(value) {}

    const Case& value() const noexcept { return case_; }
    template <class C> bool is() const noexcept { return std::holds_alternative<C>(case_); }
    template <class C> const C* as() const noexcept { return std::get_if<C>(&case_); }

    bool isNotAuthenticated() const noexcept { return is<notAuthenticated>(); }
    /// `loggedIn` with either flag.
    bool isLoggedInCase() const noexcept { return is<loggedIn>(); }
    /// `loggedIn(removeAuth: true)`: the only state in which the user counts as logged in.
    bool isFullyLoggedIn() const noexcept {
        auto* state = as<loggedIn>();
        return state && state->removeAuth;
    }
    /// The carried error of `notAuthenticated`; none for the other cases.
    std::optional<Error> error() const;

    /// Errors other than `APIError` never compare equal, not even to themselves.
    friend bool operator==(const AuthState& a, const AuthState& b);

private:
    Case case_;
};

class LogoutState {
public:
    struct loggedOut {
        std::optional<Error> error = std::nullopt;
    };
    struct forcedLogout {};
    struct loading {};
    struct none {};
    using Case = std::variant<loggedOut, forcedLogout, loading, none>;

    LogoutState()
        : case_(none{}) {}
    LogoutState(loggedOut value) // NOLINT: a case is a state
        : case_(std::move(value)) {}
    LogoutState(forcedLogout value) // NOLINT
        : case_(value) {}
    LogoutState(loading value) // NOLINT
        : case_(value) {}
    LogoutState(none value) // NOLINT
        : case_(value) {}

    const Case& value() const noexcept { return case_; }
    template <class C> bool is() const noexcept { return std::holds_alternative<C>(case_); }
    template <class C> const C* as() const noexcept { return std::get_if<C>(&case_); }

    /// Compares the cases only: two `loggedOut` values are equal whatever errors they carry.
    friend bool operator==(const LogoutState& a, const LogoutState& b) noexcept {
        return a.case_.index() == b.case_.index();
    }

private:
    Case case_;
};

} // namespace hvk
