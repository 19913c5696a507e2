#pragma once
// The kinds of failure that the error pages tell apart. All are false for errors of other types.
#include "foundation/Error.h"

namespace hvk {

/// An `APIError` with HTTP status 401.
bool isUnauthorized(const Error& error);
/// An `APIError` with HTTP status 500 (no other 5xx).
bool isInternalServerError(const Error& error);
/// An `APIError` with HTTP status 404.
bool isNotFound(const Error& error);
/// A URL-loading error with the code `notConnectedToInternet`; time-outs, lost connections and
/// unknown hosts do not count.
bool isNotConnectedToInternet(const Error& error);

} // namespace hvk
