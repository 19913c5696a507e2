#pragma once
// A started demonstration back-end over a simulated service and SDK, and a client that talks to it
// over loopback HTTPS as the app does: it trusts only this start's certificate, checks the name
// "localhost", and signs with a device key of its own.
#include "DemoBackend/DemoBackend.h"
#include "SdkFixture.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "security/Keys.h"
#include "json/JSONValue.h"

#include <map>
#include <optional>
#include <string>

namespace hvk::testing {

struct Reply {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
    JSONValue json() const;
    /// The body's "type" (a problem URN), or "" when it has none.
    std::string problemType() const;
    std::string field(const char* key) const;
};

struct SentRequest {
    SentRequest(std::string method, std::string target, std::string body = {}, const PrivateKey* key = nullptr,
                std::string hostName = "localhost", std::optional<std::string> signature = std::nullopt)
        : method(std::move(method))
        , target(std::move(target))
        , body(std::move(body))
        , key(key)
        , hostName(std::move(hostName))
        , signature(std::move(signature)) {}

    std::string method;
    std::string target;
    std::string body;
    /// The key that signs the request; none sends it unsigned.
    const PrivateKey* key = nullptr;
    /// Sent as the Host header's name; the signature is made over the lower-cased name.
    std::string hostName = "localhost";
    /// Replaces the signature, when set.
    std::optional<std::string> signature;
    /// Sent as the Cookie header, when set.
    std::optional<std::string> cookie = std::nullopt;
    /// Sent as the Accept-Language header, when set.
    std::optional<std::string> language = std::nullopt;
};

/// The signed text as the app makes it, and its signature in base64.
std::string appSignatureBase(const std::string& method, const std::string& host, const std::string& path,
                             const std::string& body);
std::string appSignature(const PrivateKey& key, const std::string& base);
/// The key's SubjectPublicKeyInfo in base64.
std::string publicKeyText(const PrivateKey& key);
/// SHA-256 upper-case hex, as the app hashes codes and session ids.
std::string upperHash(const std::string& text);

class DemoBackendFixture : public SdkFixture {
protected:
    DemoBackendFixture();
    ~DemoBackendFixture() override;

    /// A new back-end over the same folder and service (a restart of hvk).
    void restartBackend();
    Reply send(const SentRequest& request);
    Reply post(const std::string& target, const JSONValue& body, const PrivateKey* key);
    Reply put(const std::string& target, const JSONValue& body, const PrivateKey* key);
    /// The app's REST client over the settings the offline app gives its live-only clients: the
    /// e-banking calls reach this back-end over pinned HTTPS.
    VeslApi eBankingApi();

    struct Enrolled {
        DemoIssuedCode code;
        std::string attemptId;
        std::string userId;
        std::string deviceId;
    };
    /// The whole short-code road: attempt, SMS code, SDK enrolment with a PIN, completion.
    Enrolled enrolDevice(const PrivateKey& key);
    /// Starts an enrolment attempt for `spelling` of a code; the reply as it came.
    Reply startEnrolment(const std::string& spelling, const PrivateKey& key);
    Reply sendSms(const std::string& attemptId, const PrivateKey& key);
    Reply submitSms(const std::string& attemptId, const std::string& code, const PrivateKey& key);

    /// A completed login of the enrolled device: the session cookie ("name=value") it was given.
    std::string sessionCookieOfALogin(const Enrolled& enrolled, const PrivateKey& key);

    std::filesystem::path backendFolder() const { return folder.path() / "backend"; }

    std::shared_ptr<DemoBackend> backend;
    const std::string migrationPassword = "4711-demo";
};

} // namespace hvk::testing
