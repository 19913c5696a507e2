/*
 * Reads the error a session state carries and compares two states, looking at their payloads only
 * once both hold the same case.
 */
#include "VestrelCore/Session/AuthState.h"

#include "VestrelCore/Networking/APIError.h"

namespace hvk {

std::optional<Error> AuthState::error() const {
    if (auto* state = as<notAuthenticated>())
        return state->error;
    return std::nullopt;
}

bool operator==(const AuthState& a, const AuthState& b) {
    if (a.case_.index() != b.case_.index())
        return false;
    if (auto* left = a.as<AuthState::loggedIn>())
        return left->removeAuth == b.as<AuthState::loggedIn>()->removeAuth;
    if (a.is<AuthState::loadingLogout>())
        return true;
    // Both sides hold `notAuthenticated` by now: the indexes match and the other two cases have
    // returned, so neither pointer is null.
    const auto& left = a.as<AuthState::notAuthenticated>()->error;
    const auto& right = b.as<AuthState::notAuthenticated>()->error;
    if (!left && !right)
        return true;
    if (!left || !right)
        return false;
    auto* leftAPI = left->as<APIError>();
    auto* rightAPI = right->as<APIError>();
    return leftAPI && rightAPI && *leftAPI == *rightAPI;
}

} // namespace hvk
