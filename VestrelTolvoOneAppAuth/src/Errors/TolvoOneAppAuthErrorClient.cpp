/*
 * Leaves the whole mapping to mapOneAppAuthError, so a changed mapping belongs there.
 */
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"

#include "VestrelOneApp/Models/OneAppAuthError.h"

namespace hvk {

OneAppAuthError TolvoOneAppAuthErrorClient::mapError(const Error& error) const {
    return mapOneAppAuthError(error);
}

} // namespace hvk
