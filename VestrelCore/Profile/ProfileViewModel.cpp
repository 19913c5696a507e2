/*
 * Turns login states into profile data. A full login feeds the name and contract providers; their
 * outputs fill this object's values and the feature switches on the shared AppCore, and leaving
 * that state clears the profile again. A failed contract load turns modules off and brings up an
 * error screen, at most one even with two view models alive. AppCore and the pending flag are
 * shared between instances, while the providers and subscriptions belong to one object.
 */
#include "VestrelCore/Profile/ProfileViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

namespace {

// Both profile view models see the same failed login; only one of them shows the screen. Set
// from the presentation request until the screen is on its level. Main queue only.
bool contractErrorPending = false;

// Reads the storage client out of the shared container, so it has to be registered before a view
// model is built without explicit dependencies.
ProfileViewModel::Dependencies defaultDependencies() {
    return {profileApi(), *Container::shared().resolve<TechnicalStorageClient>(), MainQueue::scheduler()};
}

template <class P>
std::shared_ptr<P> makeProvider(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(std::move(configuration), std::move(processor));
}

} // namespace

ProfileViewModel::ProfileViewModel()
    : ProfileViewModel(defaultDependencies()) {}

// Members are initialised in the order of their declaration, not of this list. The scheduler is
// moved into scheduler_ after both providers have copied it, so scheduler_ must stay declared
// after them.
ProfileViewModel::ProfileViewModel(Dependencies dependencies)
    : techicalStorageClient(std::move(dependencies.techicalStorageClient))
    , nameProvider(this, makeProvider<NameProvider>(
                             dependencies.scheduler,
                             [api = dependencies.api](const Void&) { return api->getContractOwnerName(); }))
    , contractProvider(this, makeProvider<ContractProvider>(
                                 dependencies.scheduler,
                                 [api = dependencies.api](const Void&) { return api->getContract(); }))
    , scheduler_(std::move(dependencies.scheduler)) {
    // Hooked up before the contract is observed, so that the first identification assigned already
    // reaches the storage step.
    contractIdentification.setDidSet([this](const std::string&) { storeContractIdIfNeeded(); });
    observeAuthenticationState();
    observeOwnerName();
    observeContract();
}

// The subscriptions refer to this object; they end with it.
ProfileViewModel::~ProfileViewModel() {
    // Done in the body, while the other members still exist, so that no callback meets a
    // half-destroyed object.
    cancellables.clear();
}

void ProfileViewModel::observeAuthenticationState() {
    AppCore::shared()
        .authenticationState.publisher()
        .receiveOn(scheduler_)
        .sink([this](const AuthState& state) {
            if (state.isFullyLoggedIn()) {
                // Setting the input starts a load. A repeated login state must not start another
                // while one is still running.
                if (!nameProvider.value()->isLoading.value())
                    nameProvider.value()->input = std::optional<Void>(Void{});
                if (!contractProvider.value()->isLoading.value())
                    contractProvider.value()->input = std::optional<Void>(Void{});
                return;
            }
            // Reached in any state short of a full login. The profile goes at once, but the
            // switches are kept unless the user is not authenticated at all.
            resetProfile();
            // The next user must not see the switches of the previous contract.
            if (state.isNotAuthenticated())
                resetSwitches(AppCore::shared());
        })
        .store(cancellables);
}

void ProfileViewModel::resetProfile() {
    name = std::string();
    // This also runs the storage hook, which ignores an empty identification.
    contractIdentification = std::string();
    contractParametersSet = false;
}

void ProfileViewModel::observeOwnerName() {
    nameProvider.value()
        ->output.publisher()
        .sink([this](const std::optional<std::string>& value) { name = value.value_or(std::string()); })
        .store(cancellables);
}

void ProfileViewModel::observeContract() {
    contractProvider.value()
        ->output.publisher()
        .receiveOn(scheduler_)
        .sink([this](const std::optional<ContractResponse>& contract) {
            // An empty output is skipped, so it does not wipe the switches of a contract already
            // applied.
            if (contract)
                applyContract(*contract);
        })
        .store(cancellables);
    contractProvider.value()
        ->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                handleContractError(*error);
        })
        .store(cancellables);
}

// Missing values get a fixed meaning here: no card limit becomes an empty string, and an absent
// crypto flag becomes false, not nullopt. After this call a switch that is off can be told from
// one that is not known yet.
void ProfileViewModel::applySwitches(const ContractResponse& contract, AppCore& core) {
    const auto& parameters = contract.profileParameters;
    core.cardMaxLimit = parameters.cardMaxLim.value_or(std::string());
    core.tradingModuleEnabled = std::optional<bool>(parameters.tradingEnabled);
    core.cryptoTradingEnabled = std::optional<bool>(parameters.cryptoTradingEnabled.value_or(false));
    core.scannerPlusModuleEnabled = std::optional<bool>(parameters.scannerPlusEnabled);
    core.eBillModuleEnabled = std::optional<bool>(parameters.paynetEnabled);
    core.financialOverviewType =
        std::optional<ContractResponse::FinancialOverviewType>(contract.featureFlags.financialOverviewType);
    // Stays empty both when no address is given and when the given one can't be parsed.
    core.marketingUrl = parameters.fininfoUrlGlobal ? URL::parse(*parameters.fininfoUrlGlobal) : std::nullopt;
    core.eDocumentsSettingsEnabled = std::optional<bool>(parameters.eDocumentsSettingsEnabled());
    core.eDocumentsFunctionalityEnabled = std::optional<bool>(parameters.eDocumentsFunctionalityEnabled());
    core.shouldHideContovistaItems = parameters.actGkDashboard.value_or(false);
}

// Goes back to nullopt, not false, because false would claim that a contract has been read and the
// module is off.
void ProfileViewModel::resetSwitches(AppCore& core) {
    core.cardMaxLimit = std::string();
    core.tradingModuleEnabled = std::nullopt;
    core.cryptoTradingEnabled = std::nullopt;
    core.scannerPlusModuleEnabled = std::nullopt;
    core.eBillModuleEnabled = std::nullopt;
    core.financialOverviewType = std::nullopt;
    core.marketingUrl = std::nullopt;
    core.eDocumentsSettingsEnabled = std::nullopt;
    core.eDocumentsFunctionalityEnabled = std::nullopt;
    core.shouldHideContovistaItems = false;
}

// The switches and the identification are in place before contractParametersSet turns true, so an
// observer of that flag finds them filled.
void ProfileViewModel::applyContract(const ContractResponse& contract) {
    applySwitches(contract, AppCore::shared());
    contractIdentification = contract.contractIdentification;
    contractParametersSet = true;
    notificationsOverviewAvailable = contract.profileParameters.unotMobile;
}

void ProfileViewModel::storeContractIdIfNeeded() {
    // An identification already stored is kept, even if the current contract has a different one.
    if (techicalStorageClient.isAvailable(TechnicalType::contractId))
        return;
    const std::string& identification = contractIdentification.value();
    if (identification.empty())
        return;
    try {
        techicalStorageClient.store(TechnicalType::contractId, identification);
    } catch (...) {
        // The next assignment tries again.
    }
}

bool ProfileViewModel::isContractErrorPresented(AppCore& core) {
    if (contractErrorPending)
        return true;
    // Walks from the root level through each presented child and stops at a level that is missing
    // or has no state.
    for (auto level = core.navigationModel; level && level->state.value();
         level = level->state.value()->child) {
        if (level->state.value()->url.absoluteString() == contractErrorRoute)
            return true;
    }
    return false;
}

// The modules are turned off before the early return, so this happens even when the screen is
// already up or on its way. The second view model to fail therefore sets the same values and then
// leaves.
void ProfileViewModel::handleContractError(const Error&) {
    auto& core = AppCore::shared();
    core.tradingModuleEnabled = std::optional<bool>(false);
    core.scannerPlusModuleEnabled = std::optional<bool>(false);
    core.eBillModuleEnabled = std::optional<bool>(false);
    if (isContractErrorPresented(core))
        return;
    // Set before present() is called: if the completion ran during that call, setting the flag
    // afterwards would leave it true and block later error screens. The completion captures
    // nothing, so it still works when this view model is gone.
    contractErrorPending = true;
    core.navigationModel->present(*URL::parse(contractErrorRoute), std::any(),
                                  NavigationModel::NavigationType::fullScreen,
                                  [] { contractErrorPending = false; });
}

} // namespace hvk
