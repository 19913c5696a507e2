/*
 * Starts, confirms and cancels transaction signatures, live, mocked or offline. The live calls go
 * to the version-2 base, and the confirming and cancelling ones are stripped of their value, so
 * that a consumer sees just completion or failure. The mock supplies fixed publishers of the same
 * shape, and the offline client reuses them, adding a session uri to the initiate answer when one
 * can be had.
 */
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"

#include "VestrelCore/Configuration/URLDecoding.h"
#include "VestrelCore/Networking/OfflineSigningSessions.h"
#include "di/Container.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {
// The confirming calls finish without a value, whatever the answer's body holds.
AnyPublisher<Void, Error> finishingWithoutValue(AnyPublisher<Void, Error> call) {
    // Drops the value but lets the completion or the error through: a successful call delivers
    // nothing and then finishes, so callers must act on completion.
    return call.filter([](const Void&) { return false; });
}
} // namespace

// `uri` may be missing and then stays empty, whereas `tokenType` is decoded without a fallback.
TransactionVerification TransactionVerification::decode(json::KeyedDecodingContainer& container) {
    return TransactionVerification{
        .tokenType = container.decode<TokenType>("tokenType"),
        .uri = json::decodeURLIfPresent(container, "uri"),
    };
}

VeslApiTransactionSigning::VeslApiTransactionSigning(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<SignatureInitiateResponseBody, Error> VeslApiTransactionSigning::initiateTransactionSigning() const {
    return version2Request<SignatureInitiateResponseBody>(
        [](const URL& base) { return makeRequest(base, URLRequestMethod::post, "sign/initiate"); });
}

AnyPublisher<Void, Error> VeslApiTransactionSigning::signTransaction(std::string token, bool rememberSignature) const {
    // Base URL, session and body are captured when the method is called, so a base configured
    // later does not reach a publisher already made.
    return finishingWithoutValue(requestPublisher(
        [base = serverConfig()->integrationLayerApiVersion2Base(),
         body = SignTransactionRequestBody{std::move(token), rememberSignature}] {
            return withJSONBody(makeRequest(base, URLRequestMethod::post, "sign"), body);
        },
        [session = session()](const URLRequest& request) { return voidPublisher(request, session); }));
}

AnyPublisher<Void, Error> VeslApiTransactionSigning::cancelTransactionSigning() const {
    return finishingWithoutValue(requestPublisher(
        [base = serverConfig()->integrationLayerApiVersion2Base()] {
            return makeRequest(base, URLRequestMethod::post, "sign/cancel");
        },
        [session = session()](const URLRequest& request) { return voidPublisher(request, session); }));
}

SignatureInitiateResponseBody VeslApiTransactionSigningProtocolMock::fixedInitiateAnswer() {
    return SignatureInitiateResponseBody{
        .transactionVerification = {.tokenType = TokenType::pushWithOpticalChallenge, .uri = std::nullopt},
        .tokenType = TokenType::pushWithOpticalChallenge,
        .canRememberSignature = false,
    };
}

// The last two closures use `Empty`, which finishes without a value, matching what
// `finishingWithoutValue` makes of the live calls.
VeslApiTransactionSigningProtocolMock::VeslApiTransactionSigningProtocolMock()
    : initiateTransactionSigning([] {
        return Just(fixedInitiateAnswer()).setFailureType<Error>();
    })
    , signTransaction([](const std::string&, bool) { return Empty<Void, Error>(); })
    , cancelTransactionSigning([] { return Empty<Void, Error>(); }) {}

AnyPublisher<SignatureInitiateResponseBody, Error> VeslOfflineMocksTransactionSigning::initiateTransactionSigning() const {
    // A session is made for each subscription, as each live call makes one.
    return Deferred([answers = answers_]() -> AnyPublisher<SignatureInitiateResponseBody, Error> {
        // Looked up inside the closure, so sessions registered after the publisher was made still
        // count.
        auto sessions = Container::shared().optional<OfflineSigningSessions>();
        // There is no uri when nothing is registered, when the function is unset, or when it
        // returns none; each case falls back to the fixed answer.
        auto uri = sessions && sessions->newPaymentSessionURI ? sessions->newPaymentSessionURI() : std::nullopt;
        if (!uri)
            return answers.initiateTransactionSigning();
        auto answer = VeslApiTransactionSigningProtocolMock::fixedInitiateAnswer();
        answer.transactionVerification.uri = std::move(uri);
        return Just(std::move(answer)).setFailureType<Error>();
    });
}

AnyPublisher<Void, Error> VeslOfflineMocksTransactionSigning::signTransaction(std::string token,
                                                                           bool rememberSignature) const {
    // The fixed closure ignores both arguments: any token, even an empty one, finishes at once.
    return answers_.signTransaction(std::move(token), rememberSignature);
}

AnyPublisher<Void, Error> VeslOfflineMocksTransactionSigning::cancelTransactionSigning() const {
    return answers_.cancelTransactionSigning();
}

} // namespace hvk
