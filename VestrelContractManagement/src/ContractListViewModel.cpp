#include "VestrelContractManagement/ContractListViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

namespace {

template <class P>
std::shared_ptr<P> contractListProvider(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(std::move(configuration), std::move(processor));
}

std::shared_ptr<ContractManagementProvider> contractListService() {
    return Container::shared().resolve<ContractManagementProvider>();
}

} // namespace

ContractListViewModel::ContractListViewModel(SchedulerPtr scheduler)
    : contractsProvider(contractListProvider<ContractsProvider>(
          scheduler ? scheduler : MainQueue::scheduler(),
          [](const Void&) { return contractListService()->fetchContracts(); }))
    , removeContractProvider(contractListProvider<RemoveContractProvider>(
          scheduler ? scheduler : MainQueue::scheduler(),
          [](const Contract& contract) { return contractListService()->remove(contract); }))
    , scheduler_(scheduler ? std::move(scheduler) : MainQueue::scheduler()) {
    observeContracts();
    observeRemoval();
    observeLoading();
    contractsProvider->reload(false);
}

ContractListViewModel::~ContractListViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

std::vector<Contract> ContractListViewModel::otherContracts() const {
    const auto& loaded = contracts.value();
    return loaded ? loaded->second : std::vector<Contract>{};
}

void ContractListViewModel::addContract() {
    isLoading = true;
    (void)AppCore::shared().response(DataURL::addContract());
    resetLoadingAfterDelay();
}

void ContractListViewModel::switchContract(const Contract& contract) {
    isLoading = true;
    // The id travels percent-encoded; one the query cannot carry unchanged would switch to some
    // other contract (or none), so it requests nothing.
    const auto route = DataURL::switchContract(contract.id);
    const auto query = queryParameters(route);
    if (const auto id = query.find("id"); id != query.end() && id->second == contract.id)
        (void)AppCore::shared().response(route);
    resetLoadingAfterDelay();
}

void ContractListViewModel::removeContract(const Contract& contract) {
    removeContractProvider->input = std::optional<Contract>(contract);
    removedContractName = contract.fullName.value_or(std::string());
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.
void ContractListViewModel::observeContracts() {
    contractsProvider->output.publisher()
        .sink([this](const std::optional<ContractsOfDevice>& loaded) {
            if (loaded)
                contracts = loaded;
        })
        .store(cancellables);
    contractsProvider->error.publisher()
        .sink([this](const std::optional<Error>& failure) { error = failure; })
        .store(cancellables);
}

void ContractListViewModel::observeRemoval() {
    removeContractProvider->output.publisher()
        .sink([this](const std::optional<Void>& done) {
            if (!done)
                return;
            contractsProvider->reload(false);
            isEditing = false;
            removeContractBanner =
                RemoveContractBanner{status_banner::Success{.autoDismiss = true},
                                     L10n::contract_management_module_overview_remove_contract_banner_success(
                                         removedContractName.value())};
        })
        .store(cancellables);
    removeContractProvider->error.publisher()
        .sink([this](const std::optional<Error>& failure) {
            if (!failure)
                return;
            isEditing = false;
            removeContractBanner =
                RemoveContractBanner{status_banner::Warning{.autoDismiss = true},
                                     L10n::contract_management_module_overview_remove_contract_banner_error(
                                         removedContractName.value())};
        })
        .store(cancellables);
}

void ContractListViewModel::observeLoading() {
    anyTrue(combineLatestAll(std::vector<AnyPublisher<bool, Never>>{
                contractsProvider->isLoading.publisher(), removeContractProvider->isLoading.publisher()}))
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

void ContractListViewModel::resetLoadingAfterDelay() {
    scheduler_->schedule(std::chrono::duration_cast<Scheduler::Duration>(loadingResetDelay),
                         [alive = lifetime(), this] {
                             if (!alive.expired())
                                 isLoading = false;
                         });
}

} // namespace hvk
