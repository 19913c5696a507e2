#pragma once
// The migration web login: the bank's login page in the web-authentication sheet, which calls the
// app back with the activation code encrypted for a key pair made for this one login. The private
// key stays in memory with the running login and is dropped when it ends, whatever the outcome.
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "authsession/WebAuthenticationSession.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct WebMigrationError {
    enum class Case {
        generalError,
        sessionCanceled,
        couldNotStartSession,
        couldNotGenerateKeyPairs,
        missingBaseUrl,
        unsupportedAuthenticationMethod,
    };
    Case value;
    /// The session's own error, for `generalError` only.
    std::optional<Error> underlying;

    std::string description() const;
    friend bool operator==(const WebMigrationError& a, const WebMigrationError& b) { return a.value == b.value; }
};

class MigrationWebAuthSessionProtocol {
public:
    virtual ~MigrationWebAuthSessionProtocol() = default;
    /// The activation code in clear; starts at once, one result for every subscriber.
    virtual AnyPublisher<std::string, WebMigrationError> authenticate() = 0;
};

class MigrationWebAuthSession final : public MigrationWebAuthSessionProtocol,
                                      public WebAuthenticationPresentationContextProviding,
                                      public std::enable_shared_from_this<MigrationWebAuthSession> {
public:
    struct Dependencies {
        CryptoClient cryptoClient;
        /// The one-app configuration; none resolves the container's once, on first use.
        std::function<std::shared_ptr<OneAppAuthConfigProtocol>()> authConfig;
        /// The app's callback scheme; none reads the app's configuration.
        std::function<std::optional<std::string>()> deeplinkScheme;
    };

    /// With the container's `CryptoClient` (else the live one); make it shared.
    MigrationWebAuthSession();
    explicit MigrationWebAuthSession(Dependencies dependencies);

    CryptoClient cryptoClient;

    AnyPublisher<std::string, WebMigrationError> authenticate() override;
    /// A new, empty window each time.
    std::shared_ptr<PresentationAnchor> presentationAnchor(const WebAuthenticationSession& session) override;

private:
    std::function<std::shared_ptr<OneAppAuthConfigProtocol>()> authConfig_;
    std::function<std::optional<std::string>()> deeplinkScheme_;
};

/// For previews: the publisher its closure makes.
class MigrationWebAuthSessionMock final : public MigrationWebAuthSessionProtocol {
public:
    explicit MigrationWebAuthSessionMock(std::function<AnyPublisher<std::string, WebMigrationError>()> authenticate)
        : authenticate_(std::move(authenticate)) {}

    AnyPublisher<std::string, WebMigrationError> authenticate() override { return authenticate_(); }

private:
    std::function<AnyPublisher<std::string, WebMigrationError>()> authenticate_;
};

} // namespace hvk
