#pragma once
// The one-app authenticator's failures: `OneAppAuthError` (shared with the authentication
// interface, which declares it), `FuturaeClientError`, and the rule by which the one-app
// back-end's problem reports become `OneAppAuthError` cases.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "foundation/Error.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// The SDK holds no account for the contract the app works with. All values are equal.
class FuturaeClientError {
public:
    struct currentAccountNotFound {};
    FuturaeClientError(currentAccountNotFound = {}) {} // NOLINT: the one case converts
    std::string description() const { return "FuturaeClientError.currentAccountNotFound"; }
    friend bool operator==(const FuturaeClientError&, const FuturaeClientError&) { return true; }
};

/// The case of a one-app back-end problem type (matched character for character); none for a
/// type that is not one of the one-app problem types.
std::optional<OneAppAuthError> oneAppAuthError(std::string_view problemType);

/// Any failure as a one-app error: an `OneAppAuthError` unchanged, an `APIError` by its problem
/// type, everything else (and an unlisted or missing type) `technical`.
OneAppAuthError mapOneAppAuthError(const Error& error);

} // namespace hvk

template <> struct std::hash<hvk::FuturaeClientError> {
    std::size_t operator()(const hvk::FuturaeClientError&) const noexcept { return 0; }
};
