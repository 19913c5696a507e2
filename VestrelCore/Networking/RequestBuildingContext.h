#pragma once
// What the request builder and the session delegate read of the app's state (`AppCore.shared`).
#include <string>
#include <vector>

namespace hvk {

/// `AppCore.csrfToken`; empty until a login.
std::string currentCSRFToken();
/// `AppCore.blockedRedirectUrls`.
std::vector<std::string> currentBlockedRedirectUrls();

} // namespace hvk
