/*
 * Holds the one-app client's construction, its activation state and the undoing of a failed
 * enrolment, plus fixed answers for steps this variant doesn't perform. An enrolment error is
 * mapped first, and the mapped case decides whether the pending activation stays for another try
 * or is rolled back. A roll-back works from the shared attempt state, the contract storage and the
 * keychain, and ends by clearing the journal. Choosing the new current contract reads that same
 * journal, so it has to happen before the record is cleared.
 */
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"

#include "ActivationJournal.h"
#include "ClientFailures.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

// The dependencies are filled by position, so their order must match the struct. The null pointer
// is the attempt manager, which makes attempts() fall back to the shared one. The unlock helper
// and the device-activation client are optional and may be null.
std::shared_ptr<TolvoOneAppAuthClient> TolvoOneAppAuthClient::make() {
    auto& container = Container::shared();
    auto device = container.optional<SimulatedDevice>();
    auto mainQueue = container.optional<Scheduler>("mainQueue");
    return make({CryptoClient::live(), container.resolve<VeslTolvoOneAppAuthProtocol>(),
                 container.resolve<FuturaeProtocol>(), container.resolve<SecureLocalStoreProtocol>(),
                 container.resolve<OneAppAuthErrorProtocol>(), container.resolve<ContractStorageProtocol>(),
                 container.resolve<ContractManager>(), container.optional<FuturaeUnlocking>(),
                 device ? device : std::make_shared<SimulatedDevice>(),
                 mainQueue ? mainQueue : MainQueue::scheduler(), nullptr,
                 container.optional<VeslTolvoOneAppMCMDProtocol>()});
}

std::shared_ptr<TolvoOneAppAuthClient> TolvoOneAppAuthClient::make(Dependencies dependencies) {
    return std::make_shared<TolvoOneAppAuthClient>(std::move(dependencies));
}

TolvoOneAppAuthClient::TolvoOneAppAuthClient(Dependencies dependencies)
    : d_(std::move(dependencies)) {}

OneAppAuthAttemptManager& TolvoOneAppAuthClient::attempts() const {
    return d_.attempts ? *d_.attempts : OneAppAuthAttemptManager::shared();
}

OneAppAuthError TolvoOneAppAuthClient::mapError(const Error& error) const {
    return d_.errorClient->mapError(error);
}

// Has a side effect beyond mapping: unless the mapped error allows another try, the pending keys
// and contracts are gone when this returns.
OneAppAuthError TolvoOneAppAuthClient::mapEnrolmentError(const Error& error) {
    auto mapped = mapError(error);
    if (!keepsPendingActivation(mapped))
        rollBackPendingActivation();
    return mapped;
}

// State

bool TolvoOneAppAuthClient::isActivated() {
    // While a further contract is added the app counts as not activated.
    if (multiContractState_ == MultiContractState::addContract)
        return false;
    // The call is made for its exception: any throw counts as not activated. With
    // TolvoFuturaeContractManager it can also remove a stale contract and its key, so this query
    // may change storage.
    try {
        d_.contractManager->currentContract();
        return true;
    } catch (...) {
        return false;
    }
}

// The key id is read first because the storage entry is what leads to the key; once the entry is
// removed, the key could no longer be found. An id without an entry is skipped, so repeating a
// removal does no harm.
void TolvoOneAppAuthClient::removeContractAndKey(const std::optional<std::string>& contractId) {
    if (!contractId)
        return;
    std::string keychainId;
    try {
        keychainId = d_.contractStorage->keychainId(*contractId);
    } catch (...) {
        return;
    }
    d_.cryptoClient.removeKeyWithId(keychainId);
    d_.contractStorage->removeContract(*contractId);
}

// Migrated user ids decide the path: with some, each one's contract and key go; with none, this
// was an activation by code, known by its key id.
void TolvoOneAppAuthClient::rollBackPendingActivation() {
    auto& attempt = attempts();
    const auto userIds = attempt.migrationUserIds;
    if (userIds.empty()) {
        // An activation by code: its key pair, and the record that the completion may already have
        // pointed at it (always the current contract's).
        if (const auto keyId = attempt.activationKeyId) {
            // The current contract may be an older one, so its entry is removed only if it points
            // at the pending key. If the lookup throws, for instance without a current id, the key
            // pair is still deleted below.
            try {
                const auto current = d_.contractStorage->currentContractId();
                if (d_.contractStorage->keychainId(current) == *keyId)
                    d_.contractStorage->removeContract(current);
            } catch (...) {
            }
            d_.cryptoClient.removeKeyWithId(*keyId);
        }
    } else {
        for (const auto& userId : userIds)
            removeContractAndKey(userId);
    }
    // The journal goes last, so a crash earlier in the roll-back leaves the record for the next
    // start.
    attempt.reset();
    journal::clear(d_.secureLocalStore.get());
}

// After these two errors the user can carry on with the same activation, which needs its key pair
// kept.
bool TolvoOneAppAuthClient::keepsPendingActivation(const OneAppAuthError& error) {
    return error.is<OneAppAuthError::invalidConfirmationCode>() ||
           error.is<OneAppAuthError::temporaryWithResume>();
}

// Despite the name, a contract that the journal didn't list before is preferred. With prior ids
// {A} and others [A, B], B becomes current. Without a record the prior list is empty, so the first
// one counts as added; if all were known, the first is taken too.
void TolvoOneAppAuthClient::selectFirstOtherContractAsCurrent() {
    const auto others = d_.contractManager->otherContracts();
    // The current id is dropped before throwing, so no later call finds an id without a contract
    // behind it.
    if (others.empty()) {
        d_.contractStorage->removeCurrentContractId();
        throw FuturaeClientError{};
    }
    // With more than one contract on the device, the first other one is an older contract: the one
    // the enrolment just added is the one its journal did not know before.
    std::vector<std::string> prior;
    if (auto record = journal::load(d_.secureLocalStore.get()))
        prior = record->priorUserIds;
    const auto added = std::find_if(others.begin(), others.end(), [&](const Contract& contract) {
        return std::find(prior.begin(), prior.end(), contract.id) == prior.end();
    });
    d_.contractStorage->setCurrentContractId((added != others.end() ? *added : others.front()).id);
}

// A failed request shows as an empty list, so callers can't tell it from no messages.
AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> TolvoOneAppAuthClient::getMaintenanceMessages() {
    return d_.service->getStatusMessages().replaceError({});
}

// Fixed answers

AnyPublisher<bool, Error> TolvoOneAppAuthClient::checkForExistingAppPin() {
    return Just(false).setFailureType<Error>();
}

// client::failure wraps the whole OneAppAuthError, not its case struct, so that code looking for
// that type inside the Error finds it.
AnyPublisher<Void, Error> TolvoOneAppAuthClient::sendSelectedOptionForSettingAppPin(AppPinSelectionOption) {
    return Fail<Void>(client::failure(OneAppAuthError::permanent{}));
}

AnyView TolvoOneAppAuthClient::viewAfterQRScan() {
    return AnyView(VerificationCodeEntryView{std::nullopt});
}

AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
TolvoOneAppAuthClient::requiresAdditionalAuthenticationSteps() {
    return Just(AdditionalAuthenticationStepModel{AdditionalAuthenticationStep::noAdditionalStep,
                                                  std::nullopt})
        .setFailureType<AuthenticationError>();
}

AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> TolvoOneAppAuthClient::retrievePhoneNumbers() {
    return Fail<std::vector<PhoneNumberOption>>(OneAppAuthError(OneAppAuthError::technical{}));
}

AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::choosePhoneNumber(std::string) {
    return Fail<Void>(OneAppAuthError(OneAppAuthError::technical{}));
}

// The stream's failure type is the general Error, so the AuthenticationError is wrapped;
// acceptTerms() carries it directly.
AnyPublisher<Void, Error> TolvoOneAppAuthClient::retrieveTermsOfService() {
    return Fail<Void>(Error(AuthenticationError(AuthenticationError::technical{})));
}

AnyPublisher<Void, AuthenticationError> TolvoOneAppAuthClient::acceptTerms() {
    return Fail<Void>(AuthenticationError(AuthenticationError::technical{}));
}

} // namespace hvk
