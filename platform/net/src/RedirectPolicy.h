#pragma once
// Which redirects a task may follow, and what of a request may go along to another origin.
#include "net/HTTPHeaders.h"
#include "net/URLError.h"

#include "foundation/URL.h"

#include <optional>

namespace hvk::detail {

/// Same scheme, host and port, a missing port counting as the scheme's default.
bool isSameOrigin(const URL& a, const URL& b);

/// Why a redirect from `from` to `to` may not be followed: a target that is neither http nor
/// https, or a step down from https to http. None when it may.
std::optional<URLError::Code> refusedRedirect(const URL& from, const URL& to);

/// The headers that describe the request rather than its sender; credentials, cookies,
/// anti-forgery tokens and every header of the app's own are left out.
HTTPHeaders headersForAnotherOrigin(const HTTPHeaders& headers);

} // namespace hvk::detail
