#include "VestrelOneApp/Migration/MigrationWebAuthSession.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "foundation/Base64.h"
#include "foundation/Locale.h"
#include "reactive/Future.h"

#include <mutex>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using WebCase = WebMigrationError::Case;
using WebLoginPromise = Promise<std::string, WebMigrationError>;

CryptoClient migrationCryptoClient() {
    if (auto client = Container::shared().optional<CryptoClient>())
        return *client;
    return CryptoClient::live();
}

/// Resolved once for the process, as the configuration does not change while the app runs.
std::shared_ptr<OneAppAuthConfigProtocol> migrationAuthConfig() {
    static std::mutex mutex;
    static std::shared_ptr<OneAppAuthConfigProtocol> config;
    std::lock_guard lock(mutex);
    if (!config)
        config = Container::shared().resolve<OneAppAuthConfigProtocol>();
    return config;
}

constexpr const char* unsupportedMethodValue = "unsupported_authentication_method";

} // namespace

std::string WebMigrationError::description() const {
    switch (value) {
    case WebCase::generalError:
        return underlying ? "Migration login failed: " + underlying->description() : "Migration login failed";
    case WebCase::sessionCanceled:
        return "Migration login closed by the user";
    case WebCase::couldNotStartSession:
        return "Migration login could not start";
    case WebCase::couldNotGenerateKeyPairs:
        return "No key pair for the migration login";
    case WebCase::missingBaseUrl:
        return "No migration login address configured";
    case WebCase::unsupportedAuthenticationMethod:
        return "The migration login does not support the user's login method";
    }
    return "Migration login failed";
}

MigrationWebAuthSession::MigrationWebAuthSession()
    : MigrationWebAuthSession(Dependencies{migrationCryptoClient(), nullptr, nullptr}) {}

MigrationWebAuthSession::MigrationWebAuthSession(Dependencies dependencies)
    : cryptoClient(std::move(dependencies.cryptoClient))
    , authConfig_(dependencies.authConfig ? std::move(dependencies.authConfig) : &migrationAuthConfig)
    , deeplinkScheme_(dependencies.deeplinkScheme
                          ? std::move(dependencies.deeplinkScheme)
                          : std::function<std::optional<std::string>()>([] { return DefaultConfig::shared().deeplinkScheme(); })) {}

std::shared_ptr<PresentationAnchor> MigrationWebAuthSession::presentationAnchor(const WebAuthenticationSession&) {
    return std::make_shared<PresentationAnchor>();
}

AnyPublisher<std::string, WebMigrationError> MigrationWebAuthSession::authenticate() {
    std::weak_ptr<MigrationWebAuthSession> weak = weak_from_this();
    return Future<std::string, WebMigrationError>([weak](WebLoginPromise promise) {
        auto self = weak.lock();
        if (!self)
            return promise.fail({WebCase::couldNotStartSession, std::nullopt});

        std::optional<std::pair<Data, SecKey>> keyPair;
        try {
            keyPair = self->cryptoClient.generateNonPermanentKeyPair();
        } catch (...) {
            return promise.fail({WebCase::couldNotGenerateKeyPairs, std::nullopt});
        }

        // Base64 is ASCII, so the escaping always succeeds; "+", "/" and "=" come out escaped.
        const std::string publicKey = urlQueryEncoded(base64Encoded(ByteView(keyPair->first))).value_or(std::string());
        const std::vector<URLQueryItem> items = {
            {"LANGUAGE", Locale::current().languageCode()},
            {"fmctxt", publicKey},
        };
        const auto base = self->authConfig_()->mobileOnlyMigrationAuthenticationEndpointBaseUrl();
        if (!base)
            return promise.fail({WebCase::missingBaseUrl, std::nullopt});
        const URL url = appendingPercentEncodedQueryItems(*base, items);

        // The private key lives only here; the session drops the handler, and the key with it, once it has run.
        auto privateKey = std::make_shared<std::optional<SecKey>>(std::move(keyPair->second));
        auto session = std::make_shared<WebAuthenticationSession>(
            url, self->deeplinkScheme_(),
            [weak, privateKey, promise](std::optional<URL> callbackURL, std::optional<Error> error) {
                const std::optional<SecKey> key = std::exchange(*privateKey, std::nullopt);
                const auto parameters = callbackURL ? queryParameters(*callbackURL) : QueryParameters();
                if (auto encrypted = parameters.find("activation_code_enc"); encrypted != parameters.end() && key) {
                    if (auto owner = weak.lock()) {
                        try {
                            auto code = owner->cryptoClient.decrypt(encrypted->second, *key,
                                                                    EncryptionAlgorithm::rsaEncryptionOAEPSHA256);
                            return promise.succeed(std::move(code));
                        } catch (...) {
                            // An unreadable code is told apart from the other endings only by the checks below.
                        }
                    }
                }
                if (auto item = parameters.find("error");
                    item != parameters.end() && item->second == unsupportedMethodValue)
                    return promise.fail({WebCase::unsupportedAuthenticationMethod, std::nullopt});
                if (error) {
                    const auto* sessionError = error->as<WebAuthenticationSessionError>();
                    if (sessionError && sessionError->code == WebAuthenticationSessionError::Code::canceledLogin)
                        return promise.fail({WebCase::sessionCanceled, std::nullopt});
                }
                promise.fail({WebCase::generalError, std::move(error)});
            });
        session->presentationContextProvider = self;
        session->prefersEphemeralWebBrowserSession = true;
        if (!session->start()) {
            privateKey->reset();
            promise.fail({WebCase::couldNotStartSession, std::nullopt});
        }
    });
}

} // namespace hvk
