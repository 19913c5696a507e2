/*
 * Classifies an error by its concrete type first and its code second: the status checks share
 * `hasStatus`, the connectivity check looks for a `URLError`.
 */
#include "VestrelCore/UI/ErrorClassification.h"

#include "VestrelCore/Networking/APIError.h"
#include "net/URLError.h"

namespace hvk {

namespace {

bool hasStatus(const Error& error, std::int64_t status) {
    auto* apiError = error.as<APIError>();
    // An error of another type gives a null pointer and so false.
    return apiError && apiError->status == status;
}

} // namespace

bool isUnauthorized(const Error& error) {
    return hasStatus(error, 401);
}

bool isInternalServerError(const Error& error) {
    return hasStatus(error, 500);
}

bool isNotFound(const Error& error) {
    return hasStatus(error, 404);
}

bool isNotConnectedToInternet(const Error& error) {
    auto* urlError = error.as<URLError>();
    return urlError && urlError->code == URLError::Code::notConnectedToInternet;
}

} // namespace hvk
