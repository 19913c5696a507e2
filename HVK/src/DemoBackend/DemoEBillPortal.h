#pragma once
// The offline demo's stand-in of the e-bill portal, served by the demonstration back-end under
// "ebill/": "ebill/saml/acs" takes the one-time SAML artifact the app's sign-on posts (Base64 of
// a type-4 artifact, 44 bytes starting 0x0004, each taken once) with the portal's own address as
// relay state, signs on with a session cookie and sends the browser to "ebill/portal/", which
// shows the demo customer's e-bills to a signed-on browser only. In memory for the process.
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace hvk {

struct DemoHTTPRequest;
struct DemoHTTPResponse;

class DemoEBillPortal {
public:
    static constexpr std::string_view pathPrefix = "/ebill/";

    /// The answer to a request whose decoded path starts with `pathPrefix`; `base` is the
    /// back-end's own address ("https://localhost:<port>/").
    DemoHTTPResponse answer(const DemoHTTPRequest& request, std::string_view path, const std::string& base);

private:
    std::mutex mutex_;
    std::set<std::string> usedArtifacts_;
    std::set<std::string> sessions_;
};

} // namespace hvk
