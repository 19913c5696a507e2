/*
 * Binds the closures of AppCoreClient to an AppCore that is supplied by a function instead of a
 * reference. Each closure holds a copy of that function and calls it anew at every use, so
 * building a client touches no AppCore, and live() can run before the shared instance has been
 * made.
 */
#include "VestrelCore/App/AppCoreClient.h"

#include "VestrelCore/App/AppCore.h"

namespace hvk {

AppCoreClient AppCoreClient::over(std::function<AppCore&()> core) {
    return AppCoreClient{
        ._isLoggedIn = [core] { return core().isLoggedIn(); },
        ._pushTokenPublisher = [core] { return core().pushToken.publisher(); },
        ._setAuthenticationState =
            [core](const AuthState& state) {
                // Two states are acted on: notAuthenticated, whose error is passed along, and
                // loadingLogout. Any other state, loggedIn included, falls through and changes
                // nothing.
                if (auto* notAuthenticated = state.as<AuthState::notAuthenticated>())
                    core().setNotAuthenticated(notAuthenticated->error);
                else if (state.is<AuthState::loadingLogout>())
                    core().beginLogout();
            },
        ._authState = [core] { return core().authenticationState.value(); },
        ._authStatePublisher = [core] { return core().authenticationState.publisher(); },
        ._removeAuth = [core] { core().removeAuth(); },
        ._view = [core](const URL& url, const std::any& data) { return core().view(url, data); },
        ._validateSession = [core] { core().validateSession(); },
        ._invalidateSession =
            [core](std::function<void(const std::optional<Error>&)> completion) {
                core().invalidateSession(std::move(completion));
            },
        ._presentView =
            [core](const URL& url, const std::any& data) {
                core().navigationModel->present(url, data, NavigationModel::NavigationType::fullScreen);
            },
        ._dismissView = [core] { core().navigationModel->dismiss(); },
        ._setNotAuthenticated =
            [core] {
                // The expiry flag is cleared before the state is assigned, because subscribers run
                // during the assignment and would otherwise still find the session marked as
                // expired.
                auto& appCore = core();
                appCore.sessionValidationManager->isSessionExpired = false;
                appCore.authenticationState = AuthState::notAuthenticated{};
            },
        ._setForcedLogoutState = [core] { core().logoutState = LogoutState::forcedLogout{}; },
    };
}

const AppCoreClient& AppCoreClient::live() {
    static const AppCoreClient client = over([]() -> AppCore& { return AppCore::shared(); });
    return client;
}

} // namespace hvk
