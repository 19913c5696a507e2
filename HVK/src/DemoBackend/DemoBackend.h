#pragma once
// The demonstration one-app back-end of the offline demo: it answers the app's one-app calls over
// HTTPS on loopback as the bank's back-end would, with the simulated strong-authentication service
// behind it. It hands out activation codes (its own record keeps their hashes, the service the
// enrolment), "sends" SMS codes by keeping the last one for the device panel, checks every signed
// request against the public key a device registered, answers an armed problem type once, and
// serves the migration login page. Its state lives in the data folder. Thread-safe: the server's
// connections call `handle` on threads of their own.
#include "DemoBackend/DemoBackendState.h"
#include "DemoBackend/DemoCertificate.h"
#include "DemoBackend/DemoEBillPortal.h"
#include "strongauth/StrongAuthClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class StrongAuthService;
struct StrongAuthSession;
class DemoHTTPSServer;

struct DemoHTTPRequest {
    std::string method;
    /// The request target as sent: path and query.
    std::string target;
    /// The Host header.
    std::string host;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// The DER certificate the client presented and the server verified (mutual TLS only).
    std::optional<Data> clientCertificateDER;
    /// The first header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
};

struct DemoHTTPResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
};

struct DemoBackendOptions {
    std::filesystem::path dataFolder;
    std::shared_ptr<StrongAuthService> service;
    StrongAuthClockPtr clock = StrongAuthClock::system();
    /// The app's URL scheme, where the migration page sends its answer.
    std::optional<std::string> callbackScheme;
    double activationCodeValidity = 600;
    double attemptValidity = 900;
    double confirmationCodeValidity = 300;
    /// Wait before the next SMS code may be asked for, as the app is told.
    std::int64_t resendMilliseconds = 30'000;
    int maxConfirmationCodesSent = 5;
    int maxWrongConfirmationCodes = 3;
    /// A completed login's session, which an unsigned deletion of the user's devices needs.
    double sessionValidity = 1800;
    /// Ended codes and attempts are still answered as such this long, then dropped.
    double pruneGrace = 24 * 3600;
    /// The most codes, attempts and sessions of each kind kept; beyond, the oldest go.
    std::size_t maxEntriesEach = 100;
    /// The password of the migration login page; empty refuses every login there.
    std::string migrationPassword;
    /// The offline demo's answer to GET "contract", which the live-only calls are given too.
    std::filesystem::path contractAnswerFile;
};

/// A code as the panel shows it: the service keeps it only as hashes.
struct DemoIssuedCode {
    std::string userId;
    std::string username;
    /// 16 digits; the app sends it in four groups of four.
    std::string shortCode;
    /// The code an activation QR code carries.
    std::string activationCode;
    double expiresAt = 0;
};

class DemoBackend {
public:
    /// Reads the state of the data folder; throws `std::runtime_error` naming a damaged file.
    explicit DemoBackend(DemoBackendOptions options);
    ~DemoBackend();
    DemoBackend(const DemoBackend&) = delete;
    DemoBackend& operator=(const DemoBackend&) = delete;

    /// Makes a certificate and listens on 127.0.0.1 at a free port. Throws when it cannot.
    void start();
    void stop();
    /// "https://localhost:<port>/", the one-app base URL; empty before `start`.
    std::string baseURL() const;
    /// The migration login page's address.
    std::string migrationLoginURL() const;
    /// "https://localhost:<port>/ebanking/": the base of the e-banking calls that have no offline
    /// answers; their interface version follows it (`eBankingVersion`). Empty before `start`.
    std::string eBankingBaseURL() const;
    static std::string eBankingVersion();
    /// "https://localhost:<port>/ebill/": the demo's e-bill portal, its sign-on at "saml/acs"
    /// and the portal at "portal/" below it. Empty before `start`.
    std::string eBillPortalBaseURL() const;
    /// What the migration login page asks for; empty refuses every login there.
    const std::string& migrationPassword() const { return options_.migrationPassword; }
    /// The certificate of this start; none before `start`.
    std::optional<DemoCertificate> certificate() const;

    /// One request, as the server hands it over.
    DemoHTTPResponse handle(const DemoHTTPRequest& request);

    // The device panel's side.

    /// A new enrolment of a new demo user at the service; its code is accepted once.
    DemoIssuedCode newActivationCode(const std::string& username = "Demo user");
    /// The newest code issued by this process, while it is valid and unused.
    std::optional<DemoIssuedCode> currentActivationCode() const;
    /// The last SMS code "sent".
    std::optional<std::string> lastConfirmationCode() const;
    std::vector<std::string> armedProblems() const;
    /// Arms or disarms a problem by name (after the URN prefix); false for an unknown name.
    bool setProblemArmed(const std::string& name, bool armed);
    /// The devices activated in this demo (each with its key); a contract's further devices,
    /// which hold none, are not among them.
    std::vector<DemoDevice> devices() const;
    /// The contract's "inAppRating" feature flag in the answers to GET "contract"; on at start.
    bool contractInAppRating() const;
    void setContractInAppRating(bool enabled);
    /// The signing session of the address change that waits for its signature, made at the service
    /// for `userId` with the change's rows and recorded with the change; none without such a change.
    std::optional<StrongAuthSession> startPendingChangeSigning(const std::string& userId);
    /// Called after every change of what the panel shows, on the thread that made it.
    void onChange(std::function<void()> callback);

private:
    void changed();
    void save();

    DemoBackendOptions options_;
    mutable std::mutex mutex_;
    DemoBackendState state_;
    std::optional<DemoIssuedCode> current_;
    bool contractInAppRating_ = true;
    std::function<void()> onChange_;
    std::optional<DemoCertificate> certificate_;
    std::unique_ptr<DemoHTTPSServer> server_;
    DemoEBillPortal ebillPortal_;
};

} // namespace hvk
