// Enrolment by activation code: the back-end attempt with the device key, the SMS code, the SDK
// enrolment without PIN and the completion at the back-end.
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"

#include "ActivationJournal.h"
#include "ClientFailures.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "foundation/Base64.h"
#include "foundation/KillPoint.h"
#include "foundation/UUID.h"
#include "reactive/Future.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cctype>

namespace hvk {

namespace {

/// A fresh keychain id for an activation's key pair; the activation code never names a key.
std::string newActivationKeyId() {
    // The text is folded to lower case before it becomes part of the id, so the same UUID yields
    // one spelling; the unsigned char parameter keeps std::tolower defined for any byte.
    auto text = UUID::random().uuidString();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "oneapp.activation." + text;
}

} // namespace

// Rolls back as soon as it is called, not when the returned stream is subscribed, so call it only
// once the failure is certain. T merely fits the failing stream to the caller's return type.
template <class T>
AnyPublisher<T, OneAppAuthError> TolvoOneAppAuthClient::rollBackAndFail(OneAppAuthError error) {
    rollBackPendingActivation();
    return Fail<T>(std::move(error));
}

// The journal record, the key pair and the request are made during the call itself; only the
// back-end's answer is handled in the stream. The steps that follow depend on the attempt started
// there: they read its uuid, code and type and fail as technical without them.
AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::submitActivationCode(std::string code,
                                                                                ActivationCodeType type) {
    auto& attempt = attempts();
    attempt.activationCode = code;
    const auto keyId = newActivationKeyId();
    // Kept on the attempt because enrollAccount later binds the contract to this key and compares
    // the id with the journal's record.
    attempt.activationKeyId = keyId;
    EnrollmentAttemptCreateRequest request;
    try {
        // Recorded before the first write, so that a start after a crash can undo every one.
        ActivationJournal record;
        record.keyId = keyId;
        // A current contract is optional here: if the lookup throws, priorCurrentContractId stays
        // unset and the activation goes on.
        try {
            record.priorCurrentContractId = d_.contractStorage->currentContractId();
        } catch (...) {
        }
        // Read before the SDK enrols anything, so the list holds only accounts that were there
        // before this activation. Accounts without a user id are left out.
        for (const auto& account : d_.futuraeClient->getAccounts())
            if (account.userId)
                record.priorUserIds.push_back(*account.userId);
        // If saving throws, the outer catch is reached before a key pair exists, so no key is made
        // without a record of it.
        journal::save(d_.secureLocalStore.get(), record);
        killPoint("activation.recorded");
        d_.cryptoClient.generateKeyPairWithId(keyId);
        killPoint("activation.keyMade");
        // Only the public half goes into the request; later steps refer to the pair by its id.
        request.publicKey = base64Encoded(d_.cryptoClient.getSubjectPublicKeyInfoWithId(keyId));
        // The code is hashed as the user gave it, spaces and all.
        request.activationCodeHash = d_.cryptoClient.generateHashedKey(dataFromString(code));
    } catch (...) {
        // A throw from the account list, the journal, the key pair or the hash ends here, before
        // anything was sent to the back-end.
        return rollBackAndFail<Void>(OneAppAuthError::temporaryWithResume{});
    }
    auto self = shared_from_this();
    return d_.service->createEnrollmentAttempt(request)
        .flatMap(
            [self, code, type](const EnrollmentAttemptCreateResponse& response) -> AnyPublisher<Void, Error> {
                // The uuid arrives as text. One that does not parse fails inside the stream and so
                // passes through mapEnrolmentError like an error of the service.
                const auto uuid = UUID::parse(response.enrollmentAttemptUuid);
                if (!uuid)
                    return Fail<Void>(client::failure(OneAppAuthError::technical{}));
                // The attempt starts only with a valid uuid from the back-end, which the SMS steps
                // and the completion then send back to identify it.
                self->attempts().startAttempt(code, *uuid, type);
                killPoint("activation.attemptCreated");
                return Just(Void{}).setFailureType<Error>();
            })
        .mapError([self](const Error& error) { return self->mapEnrolmentError(error); });
}

AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError>
TolvoOneAppAuthClient::requestSMSConfirmationCode() {
    // Without an attempt uuid there is nothing at the back-end to request a code for, so the
    // activation is rolled back and no request is sent.
    const auto attemptId = attempts().attemptUuidString();
    if (!attemptId)
        return rollBackAndFail<RequestSMSConfirmationCodeModel>(OneAppAuthError::technical{});
    EnrollmentAttemptSendConfirmationCodeRequest request;
    request.enrollmentAttemptUuid = *attemptId;
    auto self = shared_from_this();
    return d_.service->sendEnrollmentConfirmationCode(request)
        .map([](const EnrollmentAttemptSendConfirmationCodeResponse& response) {
            // The waiting time stays in milliseconds and the phone number is passed on masked as
            // the back-end sent it.
            return RequestSMSConfirmationCodeModel{response.confirmationCodeSendNextAttemptInMilliseconds,
                                                   response.phoneNumberMasked};
        })
        .mapError([self](const Error& error) { return self->mapEnrolmentError(error); });
}

// The code goes to the back-end together with the attempt uuid. Success changes nothing on the
// attempt here, so the SDK enrolment has to be started by a separate call.
AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::submitSMSConfirmationCode(std::string code) {
    const auto attemptId = attempts().attemptUuidString();
    if (!attemptId)
        return rollBackAndFail<Void>(OneAppAuthError::technical{});
    EnrollmentAttemptSubmitConfirmationCodeRequest request;
    request.enrollmentAttemptUuid = *attemptId;
    request.confirmationCode = std::move(code);
    auto self = shared_from_this();
    return d_.service->submitEnrollmentConfirmationCode(request).mapError(
        [self](const Error& error) { return self->mapEnrolmentError(error); });
}

// Shared by enrollment with and without a PIN: the caller picks the SDK call and hands over its
// stream, and selecting the contract and mapping errors are the same for both. Success means that
// a current contract is set, which enrollAccount relies on.
AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::enrolInSdk(AnyPublisher<Void, Error> enrolment) {
    auto self = shared_from_this();
    // The SDK answers on its own queue; the attempt and the contracts are the main queue's.
    return enrolment.receiveOn(d_.mainQueue)
        .flatMap([self](const Void&) -> AnyPublisher<Void, Error> {
            killPoint("activation.sdkEnrolled");
            try {
                self->selectFirstOtherContractAsCurrent();
                killPoint("activation.contractSelected");
            } catch (const FuturaeClientError& error) {
                // The exception becomes a stream failure, so that a contract that cannot be
                // selected goes through the same mapping as a failed SDK enrolment.
                return Fail<Void>(Error(error));
            }
            return Just(Void{}).setFailureType<Error>();
        })
        .mapError([self](const Error& error) { return self->mapEnrolmentError(error); });
}

AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::enrollAccountWithCode(std::string code) {
    // The type was stored when the attempt started and decides which SDK call fits the code. A
    // short code given as "123 456" reaches the SDK as "123456", although submitActivationCode
    // hashed it with the space.
    const auto type = attempts().codeType;
    if (!type)
        return rollBackAndFail<Void>(OneAppAuthError::technical{});
    // Short codes lose their grouping spaces here as on the PIN path.
    auto enrolment = *type == ActivationCodeType::shortCode
                         ? d_.futuraeClient->enrollWithShortCode(client::withoutSpaces(std::move(code)))
                         : d_.futuraeClient->enroll(std::move(code));
    auto self = shared_from_this();
    // The completion has to come second: enrollAccount reads the current contract and device id,
    // which exist only after the SDK enrolment.
    return enrolInSdk(std::move(enrolment)).flatMap([self](const Void&) { return self->enrollAccount(); });
}

// Last step of an activation, reached directly after an enrolment without PIN, or from
// activateBiometrics and skipActivatingBiometrics after one with PIN. It binds the key, records
// that the completion is under way, then sends it.
AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::enrollAccount() {
    auto& attempt = attempts();
    // A migration completes its accounts itself.
    if (!attempt.migrationUserIds.empty())
        return Just(Void{}).setFailureType<OneAppAuthError>();
    const auto attemptId = attempt.attemptUuidString();
    if (!attemptId)
        return rollBackAndFail<Void>(OneAppAuthError::technical{});
    Contract current;
    std::string deviceId;
    try {
        current = d_.contractManager->currentContract();
        deviceId = d_.contractManager->currentDeviceId();
    } catch (...) {
        return rollBackAndFail<Void>(OneAppAuthError::technical{});
    }
    const auto keyId = attempt.activationKeyId;
    if (!attempt.activationCode || !keyId)
        return rollBackAndFail<Void>(OneAppAuthError::technical{});
    try {
        // From now on this contract's requests are signed with the activation's key pair.
        d_.contractStorage->setKeychainId(*keyId, current.id);
    } catch (...) {
        return rollBackAndFail<Void>(OneAppAuthError::technical{});
    }
    killPoint("activation.keychainIdSet");
    // Once the completion is sent only the back-end knows whether the device is activated.
    if (auto record = journal::load(d_.secureLocalStore.get()); record && record->keyId == *keyId) {
        // Only the record of this very key is extended. With no record, or one for another key,
        // the journal is left alone and the completion is still sent.
        record->completingContractId = current.id;
        record->completingDeviceId = deviceId;
        try {
            journal::save(d_.secureLocalStore.get(), *record);
        } catch (...) {
            // The completion is not sent if the journal could not note it; a start after a crash
            // could not tell that the back-end may already have activated the device.
            return undoEnrolmentAndFail(current.id, OneAppAuthError::technical{});
        }
    }
    killPoint("activation.completionRecorded");
    EnrollmentAttemptCompleteRequest request;
    request.enrollmentAttemptUuid = *attemptId;
    request.userId = current.id;
    request.deviceId = deviceId;
    auto self = shared_from_this();
    return d_.service->completeEnrollmentAttempt(request)
        .map([self](const EnrollmentAttemptCompleteResponse&) {
            killPoint("activation.completionAnswered");
            // The journal is cleared after the attempt, so a crash in between still leaves a
            // record naming the contract and device being completed.
            self->attempts().reset();
            // The last write of the activation: from here on a start finds it done.
            journal::clear(self->d_.secureLocalStore.get());
            killPoint("activation.done");
            return Void{};
        })
        .catch_([self, contractId = current.id](const Error& error) -> AnyPublisher<Void, OneAppAuthError> {
            // The error is mapped first because its kind decides between keeping everything for a
            // retry and undoing the enrolment.
            auto mapped = self->mapError(error);
            // A retry must find the SDK account and the current contract as they are.
            if (keepsPendingActivation(mapped))
                return Fail<Void>(std::move(mapped));
            return self->undoEnrolmentAndFail(contractId, std::move(mapped));
        });
}

AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::undoEnrolmentAndFail(const std::string& contractId,
                                                                                OneAppAuthError error) {
    auto self = shared_from_this();
    // Deferred holds back the Future, and with it the deletion of the account, until the returned
    // stream is subscribed.
    return Deferred([self, contractId, error]() -> AnyPublisher<Void, OneAppAuthError> {
        return Future<Void, OneAppAuthError>([self, contractId,
                                              error](Promise<Void, OneAppAuthError> promise) {
            // The error is reported once the SDK account is gone, so that a new activation starts clean.
            self->d_.futuraeClient->deleteAccount(contractId, [self, error, promise](std::optional<Error>) {
                self->d_.mainQueue->schedule([self, error, promise] {
                    // The SDK is reset only when no account is left. With two accounts and one
                    // deleted, the other keeps its SDK state; when the only one is deleted, the
                    // SDK starts afresh.
                    if (self->d_.futuraeClient->getAccounts().empty())
                        self->d_.futuraeClient->resetAndRelaunchSDK();
                    self->rollBackPendingActivation();
                    self->d_.contractStorage->removeCurrentContractId();
                    promise.fail(error);
                });
            });
        });
    });
}

} // namespace hvk
