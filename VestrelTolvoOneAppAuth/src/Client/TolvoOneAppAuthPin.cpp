// The app PIN (the SDK PIN of this variant), biometrics, and the contract and clean-up operations.
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"

#include "ActivationJournal.h"
#include "ClientFailures.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "foundation/KillPoint.h"
#include "localauth/LAContext.h"
#include "reactive/Future.h"
#include "reactive/Sources.h"

#include <set>

namespace hvk {

AnyPublisher<bool, Error> TolvoOneAppAuthClient::activateAppPin(std::optional<std::string>,
                                                                std::string appPin) {
    const auto& attempt = attempts();
    if (!attempt.activationCode || !attempt.codeType) {
        rollBackPendingActivation();
        return Fail<bool>(client::failure(OneAppAuthError::technical{}));
    }
    auto enrolment =
        *attempt.codeType == ActivationCodeType::shortCode
            ? d_.futuraeClient->enrollActivationCode(appPin, client::withoutSpaces(*attempt.activationCode))
            : d_.futuraeClient->enrollQRCode(appPin, *attempt.activationCode);
    // Only an enrolment that went through, with a contract made current, counts as accepted.
    return enrolInSdk(std::move(enrolment))
        .map([](const Void&) { return true; })
        .mapError([](const OneAppAuthError& error) { return client::failure(error); });
}

AnyPublisher<Void, Error> TolvoOneAppAuthClient::activateBiometrics(std::shared_ptr<LAContext>) {
    auto self = shared_from_this();
    return d_.futuraeClient->activateBiometrics()
        .receiveOn(d_.mainQueue)
        .mapError([self](const Error& error) { return self->mapEnrolmentError(error); })
        .flatMap([self](const Void&) { return self->enrollAccount(); })
        .mapError([](const OneAppAuthError& error) { return client::failure(error); });
}

AnyPublisher<Void, Error> TolvoOneAppAuthClient::skipActivatingBiometrics() {
    return enrollAccount().mapError([](const OneAppAuthError& error) { return client::failure(error); });
}

AnyPublisher<bool, Error> TolvoOneAppAuthClient::reactivate(std::string appPin) {
    auto self = shared_from_this();
    // The SDK answers on its own queue: the device is asked, and the chain's stages (which the
    // screens cancel from the main queue) move on, from the main queue only.
    return d_.futuraeClient->unlockSDK(std::move(appPin))
        .receiveOn(d_.mainQueue)
        .flatMap([self](const Void&) {
            return Deferred([self]() -> AnyPublisher<Void, Error> {
                return Future<Void, Error>([self](Promise<Void, Error> promise) {
                    auto context = std::make_shared<LAContext>(self->d_.device);
                    context->evaluateAccessControl(
                        self->d_.secureLocalStore->accessControl(), LAAccessControlOperation::useItem,
                        L10n::generic_biometric_fingerprint_prompt_body(),
                        // The context lives until its answer arrived.
                        [context, promise, queue = self->d_.mainQueue](bool success,
                                                                       std::optional<LAError> error) {
                            queue->schedule([promise, success, error] {
                                if (success && !error)
                                    promise.succeed();
                                else
                                    promise.fail(client::failure(AuthenticationError::technical{}));
                            });
                        });
                });
            });
        })
        .flatMap([self](const Void&) {
            return self->d_.futuraeClient->activateBiometrics().receiveOn(self->d_.mainQueue);
        })
        .map([](const Void&) { return true; })
        .mapError([](const Error& error) {
            if (const auto* authentication = error.as<AuthenticationError>())
                return client::failure(*authentication);
            return client::failure(AuthenticationError::technical{});
        });
}

bool TolvoOneAppAuthClient::isSoftLockFunctionalityAvailable() {
    return d_.futuraeClient->checkActiveUnlockMethods() == FuturaeUnlockType::biometrics;
}

AnyPublisher<Void, Error> TolvoOneAppAuthClient::syncContracts() {
    // A start decides from the contracts what to show: one half activated must be settled first.
    auto self = shared_from_this();
    return recoverInterruptedActivation().flatMap(
        [self](const bool&) { return self->d_.contractManager->syncContracts(); });
}

bool TolvoOneAppAuthClient::shouldShowContractSwitcher() {
    return !multiContractState_ && !d_.contractManager->otherContracts().empty();
}

void TolvoOneAppAuthClient::clearUserActivationData(const std::function<void()>& completion) {
    rollBackPendingActivation();
    completion();
}

void TolvoOneAppAuthClient::clearAllUserActivations() {
    // Keys, contracts and SDK accounts go in steps; a start after a crash between them finishes.
    journal::markReset(d_.secureLocalStore.get());
    killPoint("reset.marked");
    multiContractState_ = std::nullopt;
    // The records of every contract go too: the SDK's accounts name them, and the current one.
    std::set<std::string> contractIds;
    for (const auto& account : d_.futuraeClient->getAccounts())
        if (account.userId)
            contractIds.insert(*account.userId);
    try {
        contractIds.insert(d_.contractStorage->currentContractId());
    } catch (...) {
    }
    d_.cryptoClient.clearKeychain();
    killPoint("reset.keysCleared");
    for (const auto& contractId : contractIds)
        d_.contractStorage->removeContract(contractId);
    d_.futuraeClient->resetAndRelaunchSDK();
    killPoint("reset.sdkReset");
    d_.contractStorage->removeCurrentContractId();
    journal::clear(d_.secureLocalStore.get());
    journal::clearReset(d_.secureLocalStore.get());
}

} // namespace hvk
