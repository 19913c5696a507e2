/*
 * Loads the accounts and the contract for the overview and turns them into the values the screen
 * reads. Two providers do the loading, either with functions passed in through Services or with
 * the defaults; three subscriptions made in the constructor carry their output into the published
 * fields. Each subscription checks a lifetime token before it touches the object, and the
 * destructor drops them all.
 */
#include "VestrelTrading/TradingOverview/TradingOverviewViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "di/Container.h"

#include <utility>

namespace hvk {

namespace {

using OverviewModel = TradingOverviewViewModel;

// With neither a loader nor a scheduler given, the provider is made straight from the accounts
// route. With either one, it needs a configuration and a load function; given just a scheduler,
// that function still asks the same route and passes the reload flag along.
std::shared_ptr<OverviewModel::AccountsResponseProvider>
makeOverviewAccountsProvider(const OverviewModel::Services& services) {
    using P = OverviewModel::AccountsResponseProvider;
    if (!services.accountsResponse && !services.scheduler)
        return std::make_shared<P>(DataURL::Accounts::accountsResponseData());
    P::Configuration configuration;
    if (services.scheduler)
        configuration.scheduler = services.scheduler;
    auto load = services.accountsResponse;
    return std::make_shared<P>(std::move(configuration), [load](const bool& reload) {
        if (load)
            return load(reload);
        return loading::routePublisher<OverviewModel::AccountsResponse>(
            DataURL::Accounts::accountsResponseData(), std::any(reload));
    });
}

std::shared_ptr<OverviewModel::ContractProvider>
makeOverviewContractProvider(const OverviewModel::Services& services) {
    using P = OverviewModel::ContractProvider;
    P::Configuration configuration;
    if (services.scheduler)
        configuration.scheduler = services.scheduler;
    // Copied out of services because the closure outlives the constructor's argument.
    auto load = services.contract;
    return std::make_shared<P>(std::move(configuration), [load](const Void&) {
        if (load)
            return load();
        // Resolved at every load, so a client registered later is the one asked.
        return Container::shared().resolve<VeslApiProfileProtocol>()->getContract();
    });
}

} // namespace

TradingOverviewViewModel::TradingOverviewViewModel(Services services)
    : accountsResponseProvider(makeOverviewAccountsProvider(services))
    , contractProvider(makeOverviewContractProvider(services))
    , scheduler_(services.scheduler ? services.scheduler : MainQueue::scheduler()) {
    // This is the reload flag the accounts loader receives. The contract provider's input is Void,
    // so it is asked to load by the explicit call below, after its observer is in place.
    accountsResponseProvider->input = false;
    observeAccounts();
    observeAccountsLoading();
    observeContract();
    contractProvider->reload(false);
}

TradingOverviewViewModel::~TradingOverviewViewModel() {
    // Ends the subscriptions before any member is destroyed, since their closures hold a bare
    // this.
    cancellables.clear();
}

void TradingOverviewViewModel::observeAccounts() {
    const auto alive = lifetime();
    accountsResponseProvider->output.publisher()
        .sink([this, alive](const std::optional<AccountsResponse>& answer) {
            // The answer is an optional that holds a pointer, so both levels are checked. An empty
            // answer leaves the earlier accounts on screen.
            if (!answer || !*answer || !alive.lock())
                return;
            accounts = (*answer)->accounts();
            auto tradable = tradableCustodyAccounts(accounts.value());
            custodyAccountsGroupedByOwner = groupedByOwner(tradable);
            // tradable is still needed here, so it must not be moved into the grouping above.
            custodyAccountsAvailable = !tradable.empty();
        })
        .store(cancellables);
}

void TradingOverviewViewModel::observeAccountsLoading() {
    const auto alive = lifetime();
    accountsResponseProvider->isLoading.publisher()
        .receiveOn(scheduler_)
        .sink([this, alive](const bool& loading) {
            // Delivery goes through the scheduler and can come after the object is gone; the token
            // catches that.
            if (alive.lock())
                accountsAreLoading = loading;
        })
        .store(cancellables);
}

void TradingOverviewViewModel::observeContract() {
    const auto alive = lifetime();
    contractProvider->output.publisher()
        .receiveOn(scheduler_)
        .sink([this, alive](const std::optional<ContractResponse>& contract) {
            if (!contract || !alive.lock())
                return;
            // A contract that does not mention crypto counts as not allowing it.
            cryptoTradingEnabled = contract->profileParameters.cryptoTradingEnabled.value_or(false);
        })
        .store(cancellables);
}

} // namespace hvk
