/*
 * Prepares the app's login state for a different contract or for an additional one. Adding takes
 * effect at once, while switching waits for a contract synchronisation to end and then runs
 * applySwitch on the scheduler. The services sit in file-level variables that are resolved from
 * the container on first use, can be replaced through setServices and are dropped by reset.
 */
#include "VestrelAuthenticationCore/Contracts/ContractUtils.h"

#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"

#include <algorithm>

namespace hvk {

namespace {

std::shared_ptr<AuthenticationProtocol> utilsAuthClient;
std::shared_ptr<ContractStorageProtocol> utilsContractStorage;
std::shared_ptr<ContractManager> utilsContractManager;
SchedulerPtr utilsScheduler;
CancellableSet switchSubscriptions;

// Leaves the multi-contract state at switchContract when the id belongs to one of the other
// contracts and could be stored. In the remaining cases (no id, an unknown id, a storage that
// throws) it removes the current contract id and clears that state. With others A and B, id B is
// stored, while id C ends in the removal.
void applySwitch(const std::optional<std::string>& id) {
    AppCore::shared().logoutState = LogoutState::forcedLogout{};
    ContractUtils::authClient()->setMultiContractState(MultiContractState::switchContract);
    if (id) {
        const auto others = ContractUtils::contractManager()->otherContracts();
        const bool known = std::any_of(others.begin(), others.end(),
                                       [&](const Contract& contract) { return contract.id == *id; });
        if (known) {
            try {
                // The return belongs inside the try block: a throw skips it and control reaches
                // the fallback at the end.
                ContractUtils::contractStorage()->setCurrentContractId(*id);
                return;
            } catch (...) {
            }
        }
    }
    ContractUtils::contractStorage()->removeCurrentContractId();
    ContractUtils::authClient()->setMultiContractState(std::nullopt);
}

} // namespace

// Returns a reference to the shared pointer itself, so a caller can also assign to it. While the
// pointer is null, each call resolves the service again.
std::shared_ptr<AuthenticationProtocol>& ContractUtils::authClient() {
    if (!utilsAuthClient)
        utilsAuthClient = Container::shared().resolve<AuthenticationProtocol>();
    return utilsAuthClient;
}

std::shared_ptr<ContractStorageProtocol>& ContractUtils::contractStorage() {
    if (!utilsContractStorage)
        utilsContractStorage = Container::shared().resolve<ContractStorageProtocol>();
    return utilsContractStorage;
}

std::shared_ptr<ContractManager>& ContractUtils::contractManager() {
    if (!utilsContractManager)
        utilsContractManager = Container::shared().resolve<ContractManager>();
    return utilsContractManager;
}

// A null argument does not switch a service off: the next access resolves it from the container.
void ContractUtils::setServices(std::shared_ptr<AuthenticationProtocol> client,
                                std::shared_ptr<ContractStorageProtocol> storage,
                                std::shared_ptr<ContractManager> manager) {
    utilsAuthClient = std::move(client);
    utilsContractStorage = std::move(storage);
    utilsContractManager = std::move(manager);
}

CancellableSet& ContractUtils::cancellables() {
    return switchSubscriptions;
}

SchedulerPtr& ContractUtils::scheduler() {
    if (!utilsScheduler)
        utilsScheduler = MainQueue::scheduler();
    return utilsScheduler;
}

void ContractUtils::addContract() {
    AppCore::shared().logoutState = LogoutState::forcedLogout{};
    authClient()->setMultiContractState(MultiContractState::addContract);
}

// The switch hangs on the completion, not on a value, and the result is ignored. A failed
// synchronisation therefore still applies the switch, checked against the contracts the manager
// lists at that moment. onApplied runs after applySwitch even if that fell back to having no
// current contract.
void ContractUtils::switchContract(std::optional<std::string> id, std::function<void()> onApplied) {
    // The synchronisation may complete on any queue; the state that the login screens read is
    // changed on the main queue only.
    authClient()
        ->syncContracts()
        .receiveOn(scheduler())
        .sink(
            [id = std::move(id), onApplied = std::move(onApplied)](const Completion<Error>&) {
                applySwitch(id);
                if (onApplied)
                    onApplied();
            },
            [](const Void&) {})
        .store(cancellables());
}

// Pending switches are cancelled before the services go: one that still completed would run
// applySwitch and resolve the services anew. The stored contract id and the logout state stay as
// they are.
void ContractUtils::reset() {
    for (auto& subscription : switchSubscriptions)
        subscription.cancel();
    switchSubscriptions.clear();
    utilsAuthClient.reset();
    utilsContractStorage.reset();
    utilsContractManager.reset();
    utilsScheduler.reset();
}

} // namespace hvk
