#pragma once
// `CustodyAccountPickerViewModel`: the custody accounts a stock-exchange order may use, grouped by
// owner. It loads the contract's accounts at creation and keeps those that are custody accounts
// with stock-exchange trading, limited to the account types the security to buy allows.
// `AccountPickerOwnerSectionViewModel`: one owner's accounts as one collapsible section; the
// trading overview shows the same sections without an order kind.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/TradingPositionData.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class CustodyAccountPickerViewModel : public ObservableObject {
public:
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<Void, AccountList>;
    using AmountAlignment = OverviewAccountItemViewModel::AmountAlignment;

    /// Where the accounts come from: the route "//accounts/data" on the main queue unless given
    /// (tests give a fake and the test scheduler).
    struct Services {
        std::function<AnyPublisher<AccountList, Error>()> accounts;
        SchedulerPtr scheduler;
    };

    /// Starts loading the accounts.
    CustodyAccountPickerViewModel(OrderKind flow, bool isSearchAndBuySecurityFlow, AmountAlignment amountAlignment,
                                  std::optional<SecurityDetailsResponse> securityDetails,
                                  std::optional<Error> searchSecurityProviderError, Services services = {});
    ~CustodyAccountPickerViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    /// One group per owner, in the order of each owner's first account; one empty group at first.
    Published<std::vector<AccountList>> groupedAccounts{this, {AccountList{}}};
    Published<AccountList> custodyAccounts{this, {}};
    Published<bool> isLoading{this, false};
    /// The failure of the caller's security load, shown over this screen.
    Published<std::optional<Error>> searchSecurityProviderError;
    const AmountAlignment amountAlignment;
    CancellableSet cancellables;
    const OrderKind flow;
    const std::optional<SecurityDetailsResponse> securityDetails;
    const bool isSearchAndBuySecurityFlow;

    /// The accounts load again (the fallback's retry).
    void reload();

private:
    void observeAccounts();
    void observeLoading();
};

class AccountPickerOwnerSectionViewModel : public ObservableObject {
public:
    using AccountList = CustodyAccountPickerViewModel::AccountList;
    using AmountAlignment = CustodyAccountPickerViewModel::AmountAlignment;

    AccountPickerOwnerSectionViewModel(bool isExpanded, AccountList accounts, AmountAlignment amountAlignment,
                                       std::optional<OrderKind> flow, bool isSearchAndBuySecurityFlow,
                                       std::optional<SecurityDetailsResponse> securityDetails);

    Published<bool> isExpanded;
    const AccountList accounts;
    const AmountAlignment amountAlignment;
    const std::optional<OrderKind> flow;
    const std::optional<SecurityDetailsResponse> securityDetails;
    const bool isSearchAndBuySecurityFlow;

    /// The owner's name as the first account gives it; empty without an account.
    std::string ownerName() const;
    /// "//trading/buyOrder" in the buy flow, else the account's details route.
    URL destinationRoute(const AccountProtocol& account) const;
    /// What the order wizard is opened with for `account`; none without the security's details.
    std::optional<TradingPositionData> positionData(const AccountProtocol& account) const;
    /// Whether a row can be opened: in the buy flow only once the security's details are there, since
    /// the order wizard cannot start without them.
    bool canOpenAccounts() const;
};

} // namespace hvk
