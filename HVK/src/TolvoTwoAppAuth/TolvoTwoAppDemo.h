#pragma once
// The offline demo of the Tolvo two-app program: its mutual-TLS back-end on loopback, trusted by
// this process, and the static activation certificate that the app presents to it. The app is
// pointed at the back-end through the endpoints below.
#include "DemoBackend/DemoBackendTolvoTwoApp.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hvk {

struct TolvoTwoAppDemo {
    std::shared_ptr<DemoTolvoTwoAppBackend> backend;
    std::string activateAccessTokenEndPoint;
    std::string reactivateAccessTokenEndPoint;
    std::string authenticationEndPoint;
    std::string logoutEndPoint;
    /// The back-end's origin followed by "/": "authen/api/status/v1/messages" after it is served.
    std::string statusBaseUrl;
    /// Where the static activation certificate was written, when this start wrote it.
    std::optional<std::filesystem::path> staticCertificateFolder;
};

struct TolvoTwoAppDemoOptions {
    std::filesystem::path dataFolder;
    /// The names the configuration gives the static certificate and its password.
    std::string certificateName;
    std::string passwordName;
    /// Whether an activation's bearer token is accepted (e.g. its signature against the provider's
    /// keys); none: the claims check of the back-end.
    std::function<bool(std::string_view token)> acceptsAccessToken;
    std::string statusMessages = "[]";
};

/// Starts the back-end (its state in `<dataFolder>/tolvo-two-app`), adds its server certificate to
/// the anchors of the sessions made from now on, and, unless the setting
/// HVK_TOLVO_STATIC_CERTIFICATE_DIR names a folder, writes a new static activation certificate and
/// password into the owner-only `<dataFolder>/tolvo-two-app/static-certificate` and registers that
/// folder as the `StaticCertificateResources` service. Throws when the back-end cannot start.
TolvoTwoAppDemo startTolvoTwoAppDemo(const TolvoTwoAppDemoOptions& options);

} // namespace hvk
