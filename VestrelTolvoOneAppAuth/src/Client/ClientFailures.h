#pragma once
// Small helpers of the client's flows: failures as the general error that holds a case, and the
// short code as the SDK takes it.
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "foundation/Error.h"

#include <algorithm>
#include <string>

namespace hvk::client {

/// A general error holding the `OneAppAuthError` itself (not its case struct).
inline Error failure(OneAppAuthError error) {
    return Error(std::move(error));
}

inline Error failure(AuthenticationError error) {
    return Error(std::move(error));
}

/// The SDK takes short codes without the spaces that group them.
inline std::string withoutSpaces(std::string code) {
    code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
    return code;
}

} // namespace hvk::client
