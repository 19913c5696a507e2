#pragma once
#include "strongauth/StrongAuthError.h"

#include <string>

namespace hvk::strongauth {

inline StrongAuthError failure(StrongAuthErrorCode code, std::string message) {
    return StrongAuthError(code, std::move(message));
}

} // namespace hvk::strongauth
