#include "VestrelCore/Loading/Provider.h"

#include "VestrelCore/App/AppCore.h"

namespace hvk::loading {

AnyPublisher<AuthState, Never> authenticationStates() {
    return AppCore::shared().authenticationState.publisher();
}

void endSessionIfExpired(const Error& error) {
    auto& core = AppCore::shared();
    if (!core.isSessionExpired(error))
        return;
    if (core.sessionValidationManager)
        core.sessionValidationManager->isSessionExpired = true;
    // Through the setter, so that AppCore ends the session as for any other change of the state.
    core.authenticationState = AuthState(AuthState::notAuthenticated{error});
}

RouteAnswer routeAnswer(const URL& route, const std::any& data) {
    auto response = AppCore::shared().response(route, data);
    if (!response)
        return {};
    auto* payload = response->as<ModularResponse::data>();
    return {true, payload ? payload->value : std::any()};
}

} // namespace hvk::loading
