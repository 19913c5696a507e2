// Login (an authentication attempt approved through the SDK) and logout.
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"

#include "ClientFailures.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "foundation/UUID.h"
#include "reactive/Sources.h"

#include <tuple>
#include <utility>

namespace hvk {

namespace {

using LoginStep = AnyPublisher<Void, AuthenticationError>;

AuthenticationError technical() {
    return AuthenticationError::technical{};
}

} // namespace

// Narrows the wider enrolment error to what a login can report. The accepted-terms case is the one
// that carries data, and its terms are handed on unchanged.
AuthenticationError TolvoOneAppAuthClient::narrowToAuthenticationError(const OneAppAuthError& error) {
    if (const auto* terms = error.as<OneAppAuthError::termsNotAccepted>())
        return AuthenticationError::termsNotAccepted{terms->terms};
    if (error.is<OneAppAuthError::userLocked>())
        return AuthenticationError::userLocked{};
    if (error.is<OneAppAuthError::invalidPhoneNumber>())
        return AuthenticationError::invalidPhoneNumber{};
    // Hard lock, maintenance and a required update included: a login reports only these three
    // apart and every other failure as technical.
    return technical();
}

// A lookup of the device id that throws is treated as having no device id: the login fails as
// technical without a request to the back-end.
AnyPublisher<Void, AuthenticationError> TolvoOneAppAuthClient::authenticate() {
    std::optional<std::string> deviceId;
    try {
        deviceId = d_.contractManager->currentDeviceId();
    } catch (...) {
    }
    if (!deviceId) {
        auto self = shared_from_this();
        // Deferred makes the reset part of the stream: a caller that never subscribes leaves the
        // attempt untouched.
        return Deferred([self] {
            self->attempts().reset();
            return Fail<Void>(technical());
        });
    }
    return login(std::move(*deviceId));
}

// Unlocks first only if there is an unlock helper and the SDK reports itself locked; otherwise it
// is the same as authenticate.
AnyPublisher<Void, AuthenticationError> TolvoOneAppAuthClient::authenticateOnActivation() {
    // The activation may have ended long enough ago for the SDK to have locked itself again.
    if (!d_.unlockHelper || !d_.futuraeClient->isLocked())
        return authenticate();
    auto self = shared_from_this();
    auto unlocking = d_.unlockHelper->unlock();
    return unlocking.receiveOn(d_.mainQueue)
        .mapError([self](const Error& error) {
            // The attempt is reset here because login, which resets it after its own failures, is
            // never reached when unlocking fails.
            self->attempts().reset();
            // An error that already is an AuthenticationError passes through unmapped, so its kind
            // is not lost in the narrowing below.
            if (const auto* authentication = error.as<AuthenticationError>())
                return *authentication;
            // Not yet the login: an SDK found hard-locked before it keeps its own screen.
            const auto mapped = self->mapError(error);
            // Must be tested before narrowing, since narrowToAuthenticationError would turn a hard
            // lock into technical.
            if (mapped.is<OneAppAuthError::hardLock>())
                return AuthenticationError(AuthenticationError::hardLock{});
            return narrowToAuthenticationError(mapped);
        })
        .flatMap([self](const Void&) { return self->authenticate(); });
}

// Each stage feeds the next: the back-end's attempt yields a session, the SDK looks it up and
// approves it, and the approved session id completes the attempt. The first failure skips the
// remaining stages.
AnyPublisher<Void, AuthenticationError> TolvoOneAppAuthClient::login(std::string deviceId) {
    auto self = shared_from_this();
    // Applied stage by stage, since the stages can only be joined if they fail with the same type.
    // Capturing self keeps the client alive for as long as a stage holds this lambda.
    const auto toAuthenticationError = [self](const Error& error) {
        return narrowToAuthenticationError(self->mapError(error));
    };
    AuthenticationAttemptCreateRequest request;
    request.deviceId = std::move(deviceId);
    return d_.service->createAuthenticationAttempt(request)
        .mapError(toAuthenticationError)
        .flatMap([self](const AuthenticationAttemptCreateResponse& response)
                     -> AnyPublisher<std::pair<std::string, std::string>, AuthenticationError> {
            const auto uuid = UUID::parse(response.authenticationAttemptUuid);
            const auto uri = URL::parse(response.mobileAuthUri);
            if (!uuid || !uri)
                return Fail<std::pair<std::string, std::string>>(technical());
            // The session is carried in the query of the URI: "user_id=u1&session_token=t1" gives
            // the pair {u1, t1}, user first, in the order getSessionInfoSessionToken takes them.
            // If either parameter is missing, the login fails.
            const auto parameters = queryParameters(*uri);
            const auto token = parameters.find("session_token");
            const auto userId = parameters.find("user_id");
            if (token == parameters.end() || userId == parameters.end())
                return Fail<std::pair<std::string, std::string>>(technical());
            // Stored only once the uuid and both parameters are known; the completion stage reads
            // it back after the SDK's approval.
            self->attempts().setAttemptUuid(*uuid);
            return Just(std::pair{userId->second, token->second}).setFailureType<AuthenticationError>();
        })
        .flatMap([self, toAuthenticationError](const std::pair<std::string, std::string>& session) {
            // The SDK answers on its own queue; the rest of the chain, and whoever cancels it,
            // is on the main queue.
            return self->d_.futuraeClient->getSessionInfoSessionToken(session.first, session.second)
                .receiveOn(self->d_.mainQueue)
                .mapError(toAuthenticationError);
        })
        .flatMap([self, toAuthenticationError](const FuturaeSessionInfo& session) {
            return self->d_.futuraeClient->approveAuthentication(session)
                .receiveOn(self->d_.mainQueue)
                .mapError(toAuthenticationError);
        })
        .flatMap([self, toAuthenticationError](const std::string& sessionId) -> LoginStep {
            // Read from the attempt again rather than captured: if the attempt lost its uuid while
            // the SDK was working, no completion is sent.
            const auto attemptId = self->attempts().attemptUuidString();
            if (!attemptId)
                return Fail<Void>(technical());
            AuthenticationAttemptCompleteRequest completion;
            completion.authenticationAttemptUuid = *attemptId;
            // The back-end receives the approved session id only as a hash.
            completion.sessionIdHash = self->d_.cryptoClient.generateHashedKey(dataFromString(sessionId));
            return self->d_.service->completeAuthenticationAttempt(completion)
                .mapError(toAuthenticationError);
        })
        .catch_([self](const AuthenticationError& error) -> LoginStep {
            // Failures of all the stages above meet here and are passed on unchanged after the
            // reset. The handler sits before the locking stage, so a failed login does not lock
            // the SDK.
            self->attempts().reset();
            return Fail<Void>(error);
        })
        .flatMap([self](const Void&) -> LoginStep {
            // A lock that fails does not undo the login.
            return self->d_.futuraeClient->lockSDK()
                .replaceError(Void{})
                .setFailureType<AuthenticationError>();
        });
}

AnyPublisher<Void, Error> TolvoOneAppAuthClient::logout() {
    auto self = shared_from_this();
    // Used only after the back-end failed: dropping the lock's own error leaves the back-end's as
    // the one reported.
    const auto lockIgnoringFailure = [self] {
        return self->d_.futuraeClient->lockSDK().replaceError(Void{}).setFailureType<Error>();
    };
    return d_.service
        ->authenticationLogout()
        // The SDK session ends with the user's logout even when the back-end could not be told.
        .catch_([lockIgnoringFailure](const Error& error) {
            // Locks first and then fails with the original error. That failure skips the lock
            // stage below, so the SDK is locked once on either path. After a successful back-end
            // logout, a failing lock is reported.
            return lockIgnoringFailure().flatMap([error](const Void&) { return Fail<Void>(error); });
        })
        .flatMap([self](const Void&) { return self->d_.futuraeClient->lockSDK(); })
        .mapError([](const Error& error) {
            // An AuthenticationError keeps its kind; anything else reaches the caller as
            // technical.
            if (const auto* authentication = error.as<AuthenticationError>())
                return client::failure(*authentication);
            return client::failure(technical());
        });
}

} // namespace hvk
