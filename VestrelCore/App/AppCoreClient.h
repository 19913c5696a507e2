/*
 * Wraps a set of AppCore operations in replaceable std::function fields, with a method in front of
 * each that forwards to it. Services call the methods; over() fills the fields for a given
 * AppCore, and live() does so for the shared one. A copy of the struct carries copies of the
 * closures and so reaches the same AppCore.
 */
#pragma once
// The login state, session operations and root-level presentation of AppCore as closures, for
// the services of the authentication modules.
#include "VestrelCore/Session/AuthState.h"
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyPublisher.h"
#include "ui/View.h"

#include <any>
#include <functional>
#include <optional>

namespace hvk {

struct AppCoreClient {
    // over() fills these fields with designated initialisers, which C++ accepts only in
    // declaration order, so reordering them here means reordering them there. A field left out
    // stays an empty function, and calling its method throws std::bad_function_call.
    std::function<bool()> _isLoggedIn;
    std::function<AnyPublisher<std::optional<Data>, Never>()> _pushTokenPublisher;
    std::function<void(const AuthState&)> _setAuthenticationState;
    std::function<AuthState()> _authState;
    std::function<AnyPublisher<AuthState, Never>()> _authStatePublisher;
    std::function<void()> _removeAuth;
    std::function<AnyView(const URL&, const std::any&)> _view;
    std::function<void()> _validateSession;
    std::function<void(std::function<void(const std::optional<Error>&)>)> _invalidateSession;
    std::function<void(const URL&, const std::any&)> _presentView;
    std::function<void()> _dismissView;
    std::function<void()> _setNotAuthenticated;
    std::function<void()> _setForcedLogoutState;

    /// Every closure acts on `AppCore::shared()`; made once.
    static const AppCoreClient& live();

    bool isLoggedIn() const { return _isLoggedIn(); }
    AnyPublisher<std::optional<Data>, Never> pushTokenPublisher() const { return _pushTokenPublisher(); }
    void setAuthenticationState(const AuthState& state) const { _setAuthenticationState(state); }
    AuthState authState() const { return _authState(); }
    AnyPublisher<AuthState, Never> authStatePublisher() const { return _authStatePublisher(); }
    void removeAuth() const { _removeAuth(); }
    // The default argument has to live on the method, since a std::function cannot carry one;
    // leaving data out passes an empty std::any.
    AnyView view(const URL& url, const std::any& data = {}) const { return _view(url, data); }
    void validateSession() const { _validateSession(); }
    void invalidateSession(std::function<void(const std::optional<Error>&)> completion) const {
        _invalidateSession(std::move(completion));
    }
    void presentView(const URL& url, const std::any& data = {}) const { _presentView(url, data); }
    void dismissView() const { _dismissView(); }
    void setNotAuthenticated() const { _setNotAuthenticated(); }
    void setForcedLogoutState() const { _setForcedLogoutState(); }
    /// True exactly for `loggedIn(removeAuth: true)`.
    AnyPublisher<bool, Never> isLoggedInPublisher() const {
        // Derived from authStatePublisher(), so replacing that closure changes this publisher too.
        // Repeats are not filtered: two different states that are both short of a full login give
        // false twice.
        return authStatePublisher().map([](const AuthState& state) { return state.isFullyLoggedIn(); });
    }

    /// The client over one given AppCore (the live one uses the shared instance).
    static AppCoreClient over(std::function<class AppCore&()> core);
};

} // namespace hvk
