/*
 * Talks to the Tolvo back-end for login, activation, reactivation and logout, with each call
 * returned as a publisher. Requests go through tolvoSend, and most answers through tolvoAnswer,
 * which turns refusals into AuthenticationError values. A first activation runs from the OAuth
 * login over the token check to activateAppPin, which makes keys and stores the certificates
 * returned for them. A reactivation does the same under a new key generation and switches over at
 * the end. The services are shared by pointer, so running publishers do not depend on the client
 * object.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthClient.h"

#include "VestrelAuthenticationCore/Activation/SecondFactorPushDetector.h"
#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelTolvoTwoAppAuth/AccessTokenCheck.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthApiClientLive.h"
#include "foundation/Base64.h"
#include "keychain/SecKey.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

using TolvoServices = TolvoTwoAppAuthClient::Services;
using TolvoServicesPtr = std::shared_ptr<const TolvoServices>;

template <class T> AnyPublisher<T, Error> tolvoFail(Error error) {
    return Fail<T>(std::move(error));
}

/// Rethrows what a step threw as the `Error` the publisher fails with.
[[noreturn]] void tolvoRethrow(std::exception_ptr thrown) {
    // Must be called with the current exception of a catch block. An Error passes through
    // unchanged, the three known types are wrapped, and an exception of another type leaves as it
    // is.
    try {
        std::rethrow_exception(thrown);
    } catch (const Error&) {
        throw;
    } catch (const ActivationError& error) {
        throw Error(error);
    } catch (const DecodingError& error) {
        throw Error(error);
    } catch (const AuthenticationError& error) {
        throw Error(error);
    }
}

// Fails on an answer that is not HTTP. Cookies are stored before the status or body is looked at,
// so those of a refused call are kept too. The returned reference points into result.
const HTTPURLResponse& tolvoHTTPAnswer(const DataAndResponse& result) {
    const auto* http = dynamic_cast<const HTTPURLResponse*>(result.response.get());
    if (!http)
        throw Error(AuthenticationError(AuthenticationError::technical{}));
    CookieStore::storeCookies(*http);
    return *http;
}

/// The answer of a call: decoded with a plain decoder, its refusal mapped before anything else
/// of it is used, and a non-2xx status without a refusal taken as a technical failure.
template <class Answer> Answer tolvoAnswer(const TolvoServices& services, const DataAndResponse& result) {
    const auto& http = tolvoHTTPAnswer(result);
    Answer answer;
    try {
        // The body is decoded before the status is checked, because a refusal is read from the
        // body. As a result, a non-2xx answer with an unreadable body fails with the decoding
        // error, not with the technical one.
        answer = JSONDecoder().decode<Answer>(
            std::string_view(reinterpret_cast<const char*>(result.data.data()), result.data.size()));
    } catch (const DecodingError& error) {
        throw Error(error);
    }
    if (const auto& refusal = answer.exception()) {
        if (services.debugLog)
            services.debugLog("Tolvo back-end refused with code " + std::to_string(refusal->code));
        // The flag has to be set before the throw, as it outlives this failed call: code c203 also
        // becomes deviceChange in tolvoAuthenticationError. The setter may be unset, hence the
        // second test.
        if (refusal->classifiedCode() == TolvoException::Code::c203 &&
            services.userDefaultsClient.setAppReactivationAfterDeviceChange)
            services.userDefaultsClient.setAppReactivationAfterDeviceChange(true);
        throw Error(tolvoAuthenticationError(*refusal));
    }
    if (http.statusCode < 200 || http.statusCode >= 300)
        throw Error(AuthenticationError(AuthenticationError::technical{}));
    return answer;
}

/// Sends the request built when subscribed (a body that does not encode fails the call).
template <class Build>
AnyPublisher<DataAndResponse, Error> tolvoSend(const TolvoServicesPtr& services, Build build,
                                               std::optional<CertificateConfiguration> certificate) {
    return requestPublisher(std::move(build), [services, certificate](const URLRequest& request) {
        // Copied out now because the error handler runs after the request has gone; a request
        // without a URL logs an empty path.
        const std::string path = request.url ? request.url->path() : std::string();
        return services->transport(request, certificate).mapError([services, path](const URLError& error) {
            // The address's path and the platform's reason only: never a header or a body.
            if (services->debugLog)
                services->debugLog("Tolvo call " + path + " failed: " + error.description());
            return Error(error);
        });
    });
}

std::string tolvoBase64(const Data& bytes) {
    return base64Encoded(bytes);
}

// Hashes the characters of the Base64 text, not the decoded key bytes. The result is compared with
// the back-end's publicKeySha256, so hashing the raw key would match no certificate.
std::string tolvoDigest(const CryptoClient& crypto, const std::string& base64Key) {
    return crypto.generateHashedKey(
        ByteView(reinterpret_cast<const std::uint8_t*>(base64Key.data()), base64Key.size()));
}

/// The activation of a token with the app PIN (also the second half of a reactivation).
AnyPublisher<bool, Error> tolvoActivate(const TolvoServicesPtr& services,
                                        std::optional<std::string> accessToken, std::string appPin) {
    std::pair<Data, Data> keys;
    try {
        // Runs when the function is called, not on subscription. Whatever the key generation
        // throws is reported as certificateStoring, so callers meet one kind of failure for the
        // local key work.
        keys = services->cryptoClient.generateKeyPairs();
    } catch (...) {
        return tolvoFail<bool>(ActivationError::certificateStoring);
    }
    if (!accessToken)
        return tolvoFail<bool>(ActivationError::certificateStoring);
    // The first pair member is the client key and the second the app PIN key. The hashes below and
    // storeActivationCertificates rely on this order; swapped, each certificate would be stored
    // for the other key.
    const std::string clientKey = tolvoBase64(keys.first);
    const std::string appPinKey = tolvoBase64(keys.second);
    const std::string clientHash = tolvoDigest(services->cryptoClient, clientKey);
    const std::string appPinHash = tolvoDigest(services->cryptoClient, appPinKey);
    // The PIN travels only with the app PIN key; the client key's item carries none. The hashes,
    // not the order of these items, later tell the returned certificates apart.
    TolvoActivationRequest body{services->deviceInfo(),
                                {TolvoActivationRequest::Item{appPinKey, std::move(appPin)},
                                 TolvoActivationRequest::Item{clientKey, std::nullopt}}};
    const URL endpoint = services->authConfig->activateAccessTokenEndPoint();
    const std::string token = *accessToken;
    return tolvoSend(
               services,
               [endpoint, token, body] {
                   // The bearer token authorises this call, which is why it goes out with the
                   // generic certificate choice and not with a client identity.
                   auto request = addingHeader(makeRequest(endpoint, URLRequestMethod::post, ""),
                                               "Authorization", "Bearer " + token);
                   return withJSONBody(request, body, JSONEncoder());
               },
               CertificateConfiguration(CertificateConfiguration::genericCertificate{}))
        .tryMap([services, clientHash, appPinHash](const DataAndResponse& result) {
            try {
                auto answer = tolvoAnswer<TolvoActivationResponse>(*services, result);
                // Storing is part of the same step, so true is only sent once both certificates
                // were found and handed over. A successful answer without a matching certificate
                // still fails the activation.
                storeActivationCertificates(services->cryptoClient, answer.certificateData, clientHash,
                                            appPinHash);
                return true;
            } catch (...) {
                tolvoRethrow(std::current_exception());
            }
        })
        .receiveOn(services->mainQueue);
}

/// The activation of a reactivation: its keys and certificates go under the names of the next
/// generation, beside the current one, which goes only once they are stored. A failure leaves the
/// current identities as they were and takes away what was made of the new ones.
AnyPublisher<bool, Error> tolvoActivateNextGeneration(const TolvoServicesPtr& services, std::string token,
                                                      std::string appPin) {
    auto generations = services->keyGenerations;
    const int next = generations->next();
    // What a reactivation that was ended half-way left under these names.
    generations->remove(next);
    // A copy, so that only this activation writes through the next generation's crypto client. The
    // original services keep pointing at the current identities while the call runs.
    auto nextServices = std::make_shared<TolvoServices>(*services);
    nextServices->cryptoClient = generations->crypto(next);
    // The switch comes after the whole activation and the catch after the switch, so a failure of
    // makeCurrent also removes the new generation. Put before tryMap, the catch would miss that
    // case.
    return tolvoActivate(nextServices, std::move(token), std::move(appPin))
        .tryMap([generations, next](bool activated) {
            try {
                generations->makeCurrent(next);
            } catch (...) {
                tolvoRethrow(std::current_exception());
            }
            return activated;
        })
        .catch_([generations, next](const Error& error) {
            generations->remove(next);
            return tolvoFail<bool>(error);
        });
}

// Sends the password in the body and the identity as the client certificate of the connection.
// Callers without a PIN pass an empty password.
AnyPublisher<Void, Error> tolvoLogin(const TolvoServicesPtr& services, const SecIdentity& identity,
                                     std::string password) {
    TolvoLoginRequest body{services->deviceInfo(), std::move(password)};
    const URL endpoint = services->authConfig->authenticationEndPoint();
    return tolvoSend(
               services,
               [endpoint, body] {
                   return withJSONBody(makeRequest(endpoint, URLRequestMethod::post, ""), body,
                                       JSONEncoder::shared());
               },
               CertificateConfiguration(CertificateConfiguration::clientCertificate{identity}))
        .tryMap([services, identity](const DataAndResponse& result) {
            try {
                (void)tolvoAnswer<TolvoLoginResponse>(*services, result);
            } catch (...) {
                tolvoRethrow(std::current_exception());
            }
            // Reached only after an accepted answer, so a failed login does not replace the
            // identity held before.
            services->setHeldIdentity(identity);
            return Void{};
        });
}

} // namespace

AuthenticationError tolvoAuthenticationError(const TolvoException& exception) {
    // Several codes may share one result: c105, c201 and c204 all become deactivated. There is no
    // default label, so compilers that check enum switches can point out a code added later;
    // unknown falls to the technical error at the end.
    switch (exception.classifiedCode()) {
    case TolvoException::Code::c100:
        return AuthenticationError::wrongPin{std::nullopt};
    case TolvoException::Code::c101:
        return AuthenticationError::canNotUsePin{};
    case TolvoException::Code::c102:
        return AuthenticationError::userLocked{};
    case TolvoException::Code::c105:
    case TolvoException::Code::c201:
    case TolvoException::Code::c204:
        return AuthenticationError::deactivated{};
    case TolvoException::Code::c202:
        return AuthenticationError::appUpdate{std::nullopt};
    case TolvoException::Code::c203:
        return AuthenticationError::deviceChange{};
    case TolvoException::Code::unknown:
        break;
    }
    return AuthenticationError::technical{};
}

AnyPublisher<std::string, Error>
TolvoTwoAppAuthClient::authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) {
    auto services = services_;
    // Opened at once, not on subscription; without OAuth settings a clear failure.
    auto flow =
        services->oAuthConfig && services->presentLogin
            ? services->presentLogin(services->oAuthConfig->authorizationRequest(), std::move(presenter))
            : Fail<OAuthAuthorizationState>(
                  Error(OAuthLoginError{OAuthLoginError::Code::presentationFailed, "no OAuth settings"}));
    // A copy, captured below, so the token check still works if this object is destroyed while the
    // login page is open.
    auto client = *this;
    return flow
        .catch_([services](const Error& error) {
            if (services->debugLog)
                services->debugLog("OAuth error message: " + error.description());
            return Fail<OAuthAuthorizationState>(error);
        })
        .flatMap([client](const OAuthAuthorizationState& state) -> AnyPublisher<std::string, Error> {
            // An empty access token is treated like a missing one, so the check below never sees
            // an empty string.
            if (!state.lastTokenResponse || state.lastTokenResponse->access_token.empty())
                return tolvoFail<std::string>(ActivationError::missingAccessToken);
            return client.checkedPushToken(state.lastTokenResponse->access_token);
        });
}

// Lets the token through in three stages: fetch the provider's keys, check the token against them,
// and only then read its claims for the push. Refusals log their reason but reach the caller as
// the same generalActivationFailure.
AnyPublisher<std::string, Error>
TolvoTwoAppAuthClient::checkedPushToken(const std::string& accessToken) const {
    auto services = services_;
    auto refuse = [services](const std::string& reason) {
        if (services->debugLog)
            services->debugLog("The access token is not accepted: " + reason);
        // A token the app cannot trust says nothing about the push: the activation failed.
        return tolvoFail<std::string>(ActivationError::generalActivationFailure);
    };
    // Claims of a token nobody checked prove nothing: without the provider's keys, no push.
    if (!services->oauth.openID || !services->oauth.transport)
        return refuse("no key set of the provider is configured");
    auto jwks = URL::parse(services->oauth.openID->jwksUri);
    if (!jwks)
        return refuse("the provider's key set address is no URL");
    // Bypasses the local cache, so the token is checked against the keys the provider publishes
    // now and not against an older set.
    const URLRequest keysRequest(*jwks, URLRequestCachePolicy::reloadIgnoringLocalCacheData, 60);
    const std::string issuer = services->oauth.openID->issuer;
    // A transport failure here keeps its URLError. Only an answer that did arrive but cannot be
    // used goes through refuse.
    return services->oauth.transport(keysRequest)
        .mapError([](const URLError& error) { return Error(error); })
        .flatMap([services, accessToken, issuer, refuse](const DataAndResponse& answer) {
            const auto* http = dynamic_cast<const HTTPURLResponse*>(answer.response.get());
            // Exactly 200 is required, so even a 204 counts as an unavailable key set, as does a
            // body that does not parse.
            auto keys = http && http->statusCode == 200 ? JSONWebKeySet::parse(stringFromData(answer.data))
                                                        : std::nullopt;
            if (!keys)
                return refuse("the provider's key set is unavailable");
            // The clock can be supplied through the services, which lets the token's times be
            // checked against a fixed moment; the system time is the fallback.
            const auto now = services->oauth.now ? services->oauth.now() : Date::now();
            if (auto rejection =
                    checkAccessToken(accessToken, *keys, AccessTokenExpectations{issuer, std::nullopt, now}))
                return refuse(std::string(describe(*rejection)));
            // checkPushActivated reports by throwing, while this step has to return a publisher,
            // so its ActivationError is turned into a failed one and keeps its own code.
            try {
                return Just(SecondFactorPushDetector::checkPushActivated(accessToken))
                    .setFailureType<Error>();
            } catch (const ActivationError& error) {
                return tolvoFail<std::string>(error);
            }
        });
}

// Succeeds at once without a request and ignores its argument; here the activation starts with
// authenticateUsingOAuth.
AnyPublisher<Void, Error> TolvoTwoAppAuthClient::initiateActivationFlow(std::string) {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> TolvoTwoAppAuthClient::authenticate(const SecIdentity& identity,
                                                              std::string password) {
    return tolvoLogin(services_, identity, std::move(password));
}

// This client has no such step, so it fails at once, whatever next step is asked for.
AnyPublisher<Void, AuthenticationError>
TolvoTwoAppAuthClient::activateAfterAppUpdate(std::optional<NextAuthStep>) {
    return Fail<Void, AuthenticationError>(AuthenticationError::technical{});
}

// Reports success without touching the context or any key. Skipping biometrics, below, fails
// instead, so the two are not interchangeable.
AnyPublisher<Void, Error> TolvoTwoAppAuthClient::activateBiometrics(std::shared_ptr<LAContext>) {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> TolvoTwoAppAuthClient::skipActivatingBiometrics() {
    return tolvoFail<Void>(ActivationError::generalActivationFailure);
}

// The answer is a constant false, with no lookup, and choosing an option for an existing PIN
// accordingly fails.
AnyPublisher<bool, Error> TolvoTwoAppAuthClient::checkForExistingAppPin() {
    return Just(false).setFailureType<Error>();
}

AnyPublisher<Void, Error> TolvoTwoAppAuthClient::sendSelectedOptionForSettingAppPin(AppPinSelectionOption) {
    return tolvoFail<Void>(ActivationError::generalActivationFailure);
}

AnyPublisher<bool, Error> TolvoTwoAppAuthClient::activateAppPin(std::optional<std::string> accessToken,
                                                                std::string appPin) {
    return tolvoActivate(services_, std::move(accessToken), std::move(appPin));
}

// Swaps the device's identities for new ones in two calls: the current app PIN identity obtains a
// token, then that token activates the next key generation. Until that succeeds the current
// identities stay in use.
AnyPublisher<bool, Error> TolvoTwoAppAuthClient::reactivate(std::string appPin) {
    auto services = services_;
    auto identity = services->cryptoClient.getAppPinIdentity();
    // Both are needed before anything is sent: the PIN identity authenticates the first call, and
    // the key generations hold the new keys beside the old.
    if (!identity || !services->keyGenerations)
        return tolvoFail<bool>(ActivationError::certificateStoring);
    // The PIN is copied, not moved, because the activation in the second half sends it again with
    // the new key.
    TolvoReactivationRequest body{services->deviceInfo(), appPin};
    const URL endpoint = services->authConfig->reactivateAccessTokenEndPoint();
    return tolvoSend(
               services,
               [endpoint, body] {
                   return withJSONBody(makeRequest(endpoint, URLRequestMethod::post, ""), body,
                                       JSONEncoder());
               },
               CertificateConfiguration(CertificateConfiguration::clientCertificate{*identity}))
        .tryMap([services](const DataAndResponse& result) {
            try {
                return tolvoAnswer<TolvoReactivationResponse>(*services, result).token;
            } catch (...) {
                tolvoRethrow(std::current_exception());
            }
        })
        .flatMap([services, appPin](const std::optional<std::string>& token) -> AnyPublisher<bool, Error> {
            // Without a new token the old identities stay: the device can still log in with them.
            if (!token)
                return tolvoFail<bool>(AuthenticationError::technical{});
            // Started only once the token has arrived, so a refused first call neither clears nor
            // creates anything under the next generation's names.
            return tolvoActivateNextGeneration(services, *token, appPin);
        });
}

bool TolvoTwoAppAuthClient::isActivated() {
    return services_->cryptoClient.isActivated();
}

// Sends no certificate choice, unlike the login. The held identity is dropped only after an
// accepted answer; a refused or failed call leaves it in place.
AnyPublisher<Void, Error> TolvoTwoAppAuthClient::logout() {
    auto services = services_;
    const URL endpoint = services->authConfig->logoutEndPoint();
    return tolvoSend(
               services,
               [endpoint] { return withJSONContentType(makeRequest(endpoint, URLRequestMethod::post, "")); },
               std::nullopt)
        .tryMap([services](const DataAndResponse& result) {
            // The REST client's status check: a refused status fails with the back-end's error body.
            if (const auto* http = dynamic_cast<const HTTPURLResponse*>(result.response.get())) {
                if (http->statusCode >= 200 && http->statusCode < 300) {
                    CookieStore::storeCookies(*http);
                } else {
                    try {
                        // Does not go through tolvoAnswer: the body of a refused status is read as
                        // an APIError, which becomes the failure. If it cannot be decoded, the
                        // decoding error is reported instead.
                        throw Error(detail::decodeData<APIError>(JSONDecoder::shared(), result.data));
                    } catch (const DecodingError& error) {
                        throw Error(error);
                    }
                }
            }
            services->setHeldIdentity(std::nullopt);
            return Void{};
        });
}

void TolvoTwoAppAuthClient::clearUserActivationData(const std::function<void()>& completion) {
    // The keychain is cleared before the completion runs, so the callback can rely on that call
    // having returned. An empty callback is allowed.
    services_->cryptoClient.clearKeychain();
    if (completion)
        completion();
}

void TolvoTwoAppAuthClient::clearAllUserActivations() {
    services_->cryptoClient.clearKeychain();
}

// First login right after an activation, with the new client identity and no PIN. If that identity
// cannot be read, the keychain is left alone, since the clean-up belongs to the login step only.
AnyPublisher<Void, AuthenticationError> TolvoTwoAppAuthClient::authenticateOnActivation() {
    auto services = services_;
    return services->cryptoClient.getClientIdentity()
        .receiveOn(services->mainQueue)
        .mapError([](const ActivationError& error) { return Error(error); })
        .flatMap([services](const SecIdentity& identity) {
            services->setHeldIdentity(identity);
            // Any login failure undoes the activation on the device: the identity set just above
            // is released, the keychain is cleared, and the cause is replaced by
            // certificateStoring. The user then has to activate again.
            return tolvoLogin(services, identity, "").catch_([services](const Error&) {
                services->setHeldIdentity(std::nullopt);
                services->cryptoClient.clearKeychain();
                return tolvoFail<Void>(ActivationError::certificateStoring);
            });
        })
        .mapError([](const Error& error) { return toAuthenticationError(error); });
}

AnyPublisher<Void, Error> TolvoTwoAppAuthClient::syncContracts() {
    return Just(Void{}).setFailureType<Error>();
}

// Cannot fail by its type: a missing base address, a transport error and an unreadable body all
// end as an empty list. Callers therefore cannot tell "no messages" from "not reachable".
AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> TolvoTwoAppAuthClient::getMaintenanceMessages() {
    auto services = services_;
    if (!services->authBaseUrl)
        return Just(std::vector<TolvoMaintenanceResponse>{});
    const URL base = services->authBaseUrl();
    const std::string path = std::string("authen/api/") + std::string(TolvoEndpoints::statusMessages);
    return tolvoSend(
               services, [base, path] { return makeRequest(base, URLRequestMethod::get, path); },
               CertificateConfiguration(CertificateConfiguration::genericCertificate{}))
        .tryMap([](const DataAndResponse& result) {
            (void)tolvoHTTPAnswer(result);
            // The status is not checked here; whether the body decodes decides. An error page that
            // is no message list gives no value, throws, and ends as the empty list.
            auto messages = decodeTolvoMaintenanceMessages(
                std::string_view(reinterpret_cast<const char*>(result.data.data()), result.data.size()));
            if (!messages)
                throw Error(AuthenticationError(AuthenticationError::technical{}));
            return *messages;
        })
        .replaceError(std::vector<TolvoMaintenanceResponse>{});
}

} // namespace hvk
