#pragma once
// The Tolvo two-app back-end of the offline demo: an HTTPS server on loopback that requires a
// client certificate of its own authority on every connection. Activation (the static activation
// certificate and a bearer access token) certifies the device's two public keys; login presents
// the client identity (biometrics, empty password) or the app-PIN identity with the PIN;
// reactivation (app-PIN identity and PIN) hands out a one-time token for a new activation; logout
// ends the device's sessions. Refusals come as the back-end's "exception" with its codes.
// The authority and the devices are kept in the data folder, so a restart still logs in.
#include "DemoBackend/DemoBackend.h"
#include "DemoBackend/DemoCertificateAuthority.h"
#include "DemoBackend/DemoHTTPSServer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct DemoTolvoDevice {
    std::string deviceId;
    /// SHA-256 (upper-case hex) of the DER certificates issued for the two keys.
    std::string clientCertificate;
    std::string appPinCertificate;
    /// The PIN only as PBKDF2-HMAC-SHA256 (hex) under its salt (hex).
    std::string pinSalt;
    std::string pinHash;
    int wrongPins = 0;
    bool locked = false;
    double activatedAt = 0;
    static constexpr auto codingKeys = json::keys(
        json::key("deviceId", &DemoTolvoDevice::deviceId),
        json::key("clientCertificate", &DemoTolvoDevice::clientCertificate),
        json::key("appPinCertificate", &DemoTolvoDevice::appPinCertificate),
        json::key("pinSalt", &DemoTolvoDevice::pinSalt), json::key("pinHash", &DemoTolvoDevice::pinHash),
        json::key("wrongPins", &DemoTolvoDevice::wrongPins), json::key("locked", &DemoTolvoDevice::locked),
        json::key("activatedAt", &DemoTolvoDevice::activatedAt));
};

struct DemoTolvoState {
    std::vector<DemoTolvoDevice> devices;
    static constexpr auto codingKeys = json::keys(json::key("devices", &DemoTolvoState::devices));
};

struct DemoTolvoTwoAppOptions {
    std::filesystem::path dataFolder;
    /// Whether an activation's bearer token is accepted; none: `demoTolvoTokenHasPushClaim` with
    /// `issuer`.
    std::function<bool(std::string_view token)> acceptsAccessToken;
    /// The issuer an access token must name, read at each check; none or empty: every token is
    /// refused.
    std::function<std::string()> issuer;
    /// The status messages answered (a JSON array).
    std::string statusMessages = "[]";
    /// Wrong PINs in a row before the device is locked.
    int pinAttempts = 3;
    std::function<double()> now;
};

/// A JWT signed with an algorithm (not "none") whose claims name `issuer` as "iss", carry an "exp"
/// still to come and "amr" with the second-factor push value. The signature itself is not checked
/// here: give `acceptsAccessToken` for that.
bool demoTolvoTokenHasPushClaim(std::string_view token, double now, std::string_view issuer);

class DemoTolvoTwoAppBackend {
public:
    // The paths of the shipped configuration, on this server's origin.
    static constexpr std::string_view activationPath = "/authen/api/device/v1/activate";
    static constexpr std::string_view reactivationPath = "/authen/api/device/v1/reactivate";
    static constexpr std::string_view authenticationPath = "/authen/api/device/v1/login";
    static constexpr std::string_view logoutPath = "/authen/api/device/v1/logout";
    /// Status messages, under "authen/api/" as the app asks for them and without.
    static constexpr std::string_view statusMessagesPath = "/authen/api/status/v1/messages";
    /// The subject of the static activation certificate, which only this back-end issues.
    static constexpr std::string_view activationClientName = "HVK Tolvo two-app activation client";
    static constexpr const char* stateFileName = "tolvo-two-app.json";

    /// Loads (or makes) the authority and the devices, and listens. Throws when it cannot.
    explicit DemoTolvoTwoAppBackend(DemoTolvoTwoAppOptions options);
    ~DemoTolvoTwoAppBackend();

    std::uint16_t port() const;
    /// "https://127.0.0.1:<port>".
    std::string origin() const;
    /// The server's certificate (made at every start), which the app must trust.
    const DemoCertificate& serverCertificate() const;
    /// The authority that issues, and is required of, the clients' certificates.
    const std::string& clientCertificateIssuerPEM() const;

    /// Issues a new static activation certificate and writes it as PKCS#12 file `certificateName`
    /// with a new random password in file `passwordName`, into `folder` (0700, files 0600).
    void writeStaticClientCertificate(const std::filesystem::path& folder, const std::string& certificateName,
                                      const std::string& passwordName) const;

    /// The answer to one request (what the server calls).
    DemoHTTPResponse answer(const DemoHTTPRequest& request);

    /// The devices as stored; for tests.
    DemoTolvoState state() const;

private:
    struct Session {
        std::string deviceId;
    };
    struct ReactivationToken {
        std::string deviceId;
        double expiresAt = 0;
    };

    DemoHTTPResponse activate(const DemoHTTPRequest& request, const std::string& certificateName);
    DemoHTTPResponse reactivate(const DemoHTTPRequest& request, const std::string& certificate);
    DemoHTTPResponse authenticate(const DemoHTTPRequest& request, const std::string& certificate);
    DemoHTTPResponse logout(const std::string& certificate);
    DemoTolvoDevice* deviceOf(const std::string& certificate, bool& isAppPin);
    /// Checks the PIN, counting wrong ones; none when it is right, else the refusal.
    std::optional<DemoHTTPResponse> checkPin(DemoTolvoDevice& device, const std::string& pin);
    void save();
    double now() const;

    DemoTolvoTwoAppOptions options_;
    DemoCertificateAuthority authority_;
    DemoCertificate serverCertificate_;
    mutable std::mutex mutex_;
    DemoTolvoState state_;
    std::map<std::string, Session> sessions_;
    std::map<std::string, ReactivationToken> reactivationTokens_;
    std::unique_ptr<DemoHTTPSServer> server_;
};

} // namespace hvk
