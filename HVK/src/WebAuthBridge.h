#pragma once
// Connects the web-authentication session to the page: the device page shows the login page in a
// sheet of its own; when that page sends the browser to the app's loopback callback
// ("oauth/callback.html" of the page's own server), the sheet closes and the session ends with that
// address; closing the sheet ends it as the user's cancel.
#include <string>
#include <vector>

namespace hvk {

class BrowserHost;

/// The loopback callback address the page's server answers: where OAuth logins return to.
std::string webAuthCallbackAddress(const BrowserHost& host);

/// The origins the sheet may frame: the configured OpenID provider's (HVK_OIDC_ISSUER), if any.
std::vector<std::string> webAuthFrameOrigins();

/// Before the host starts; the host must live as long as it delivers events.
void connectWebAuthentication(BrowserHost& host);
/// Once the host listens: HVK_OIDC_REDIRECT_URI becomes its callback address unless the
/// environment names one.
void offerWebAuthCallback(const BrowserHost& host);

} // namespace hvk
