// The start after a crash in the middle of an activation: the journal says what the activation had
// written; the activation is kept when the back-end completed it, else every write is undone.
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"

#include "ActivationJournal.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"
#include "foundation/KillPoint.h"
#include "reactive/Future.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace hvk {

AnyPublisher<bool, Error> TolvoOneAppAuthClient::recoverInterruptedActivation() {
    auto self = shared_from_this();
    return Deferred([self]() -> AnyPublisher<bool, Error> {
        // A removal of every activation that a crash stopped half way is done again, whole.
        if (journal::resetPending(self->d_.secureLocalStore.get()))
            self->clearAllUserActivations();
        const auto record = journal::load(self->d_.secureLocalStore.get());
        // An activation of this process that is still running is not one a crash left.
        if (!record || self->attempts().activationKeyId == record->keyId)
            return Just(false).setFailureType<Error>();
        if (!record->completingDeviceId || !self->d_.devices)
            return self->undoInterruptedActivation(*record);
        const auto deviceId = *record->completingDeviceId;
        return self->d_.devices->getActivations()
            .map([deviceId](const std::vector<TolvoOneAppDeviceResponse>& devices) {
                return std::any_of(devices.begin(), devices.end(),
                                   [&](const TolvoOneAppDeviceResponse& d) { return d.id == deviceId; });
            })
            // No answer is no proof of a completion: the activation is undone.
            .catch_([](const Error&) { return Just(false).setFailureType<Error>(); })
            .receiveOn(self->d_.mainQueue)
            .flatMap([self, record = *record](const bool& completed) -> AnyPublisher<bool, Error> {
                if (!completed)
                    return self->undoInterruptedActivation(record);
                // The back-end has the device: the activation was done but for its record.
                journal::clear(self->d_.secureLocalStore.get());
                return Just(false).setFailureType<Error>();
            });
    });
}

AnyPublisher<bool, Error> TolvoOneAppAuthClient::undoInterruptedActivation(const ActivationJournal& record) {
    auto self = shared_from_this();
    return Deferred([self, record]() -> AnyPublisher<bool, Error> {
        return Future<bool, Error>([self, record](Promise<bool, Error> promise) {
            // The mark that makes the app count as activated goes first; should this be killed too,
            // the next start finds the journal again and goes on from here.
            if (record.priorCurrentContractId)
                self->d_.contractStorage->setCurrentContractId(*record.priorCurrentContractId);
            else
                self->d_.contractStorage->removeCurrentContractId();
            killPoint("recovery.currentRestored");
            std::vector<std::string> added;
            for (const auto& account : self->d_.futuraeClient->getAccounts())
                if (account.userId && std::find(record.priorUserIds.begin(), record.priorUserIds.end(),
                                                *account.userId) == record.priorUserIds.end())
                    added.push_back(*account.userId);
            auto finish = [self, record, added, promise] {
                for (const auto& userId : added)
                    self->d_.contractStorage->removeContract(userId);
                self->d_.cryptoClient.removeKeyWithId(record.keyId);
                // A locked SDK refuses to log an account out; when the activation's accounts are
                // all it holds, the reset removes them.
                const auto left = self->d_.futuraeClient->getAccounts();
                const bool onlyAdded = std::all_of(left.begin(), left.end(), [&](const SDKAccount& account) {
                    return account.userId &&
                           std::find(added.begin(), added.end(), *account.userId) != added.end();
                });
                if (onlyAdded)
                    self->d_.futuraeClient->resetAndRelaunchSDK();
                journal::clear(self->d_.secureLocalStore.get());
                self->attempts().interruptedActivationUndone = true;
                promise.succeed(true);
            };
            // The SDK accounts one after the other; a refusal (a locked SDK) leaves it to the reset.
            auto next = std::make_shared<std::function<void(std::size_t)>>();
            *next = [self, added, finish, next](std::size_t index) {
                if (index == added.size()) {
                    self->d_.mainQueue->schedule([finish, next] {
                        finish();
                        *next = nullptr;
                    });
                    return;
                }
                self->d_.futuraeClient->deleteAccount(added[index],
                                                      [self, index, next](std::optional<Error>) {
                                                          self->d_.mainQueue->schedule([index, next] {
                                                              if (*next)
                                                                  (*next)(index + 1);
                                                          });
                                                      });
            };
            (*next)(0);
        });
    });
}

} // namespace hvk
