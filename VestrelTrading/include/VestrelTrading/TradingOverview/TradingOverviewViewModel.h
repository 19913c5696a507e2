#pragma once
// `TradingOverviewViewModel`: what the trading tab shows besides its tiles: the custody accounts
// that may trade, one group per owner, and the contract's crypto switch (the about-crypto tile).
// Both load when the model is made.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AccountsResponseProtocol.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

class TradingOverviewViewModel : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsResponse = std::shared_ptr<const AccountsResponseProtocol>;
    /// The input is the accounts module's reload flag.
    using AccountsResponseProvider = Provider<bool, AccountsResponse>;
    using ContractProvider = Provider<Void, ContractResponse>;

    /// Where the loads go: the route "//accounts/accountsResponseData" and the profile client's
    /// contract on the main queue unless given (tests give fakes and the test scheduler).
    struct Services {
        std::function<AnyPublisher<AccountsResponse, Error>(bool reload)> accountsResponse;
        std::function<AnyPublisher<ContractResponse, Error>()> contract;
        SchedulerPtr scheduler;
    };

    /// Starts the accounts load, then the contract load.
    explicit TradingOverviewViewModel(Services services = {});
    ~TradingOverviewViewModel() override;

    const std::shared_ptr<AccountsResponseProvider> accountsResponseProvider;
    Published<AccountList> accounts{this, {}};
    /// One group per owner, in the order of each owner's first account; one empty group at first.
    Published<std::vector<AccountList>> custodyAccountsGroupedByOwner{this, {AccountList{}}};
    /// Whether the last answer held a custody account that may trade (the sell tile).
    Published<bool> custodyAccountsAvailable{this, true};
    Published<bool> accountsAreLoading{this, false};
    Published<bool> cryptoTradingEnabled{this, false};
    const std::shared_ptr<ContractProvider> contractProvider;
    CancellableSet cancellables;

private:
    void observeAccounts();
    void observeAccountsLoading();
    void observeContract();

    SchedulerPtr scheduler_;
};

} // namespace hvk
