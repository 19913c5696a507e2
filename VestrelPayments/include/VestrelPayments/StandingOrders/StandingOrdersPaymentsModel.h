#pragma once
// `StandingOrdersPaymentsModel`: the state behind the standing-orders list: the standing orders
// and the accounts for their rows, which of the two lists is shown, and the banner that follows a
// successful deletion on the module-wide standing-order deletion loader.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Lists/AnyPaymentSummary.h"
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsProvider.h"
#include "reactive/Published.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class AccountProtocol;

class StandingOrdersPaymentsModel final : public ObservableObject {
public:
    using OrderIds = std::pair<std::string, std::string>;
    using DeleteStandingOrderProvider = Provider<OrderIds, Void>;
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using AccountsProvider = Provider<bool, AccountList>;
    using Groups = std::vector<std::vector<AnyPaymentSummary>>;

    /// Loaders left out are the app's own: the standing orders of the container's client and the
    /// accounts of "//accounts/data".
    explicit StandingOrdersPaymentsModel(
        std::shared_ptr<DeleteStandingOrderProvider> deleteStandingOrderProvider,
        std::shared_ptr<StandingOrdersPaymentsProvider> standingOrders = nullptr,
        std::shared_ptr<AccountsProvider> accounts = nullptr);
    ~StandingOrdersPaymentsModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<StandingOrdersPaymentsProvider> standingOrdersProvider;
    const std::shared_ptr<DeleteStandingOrderProvider> deleteStandingOrderProvider;
    Published<StandingOrderState> selectedState{this, StandingOrderState::active};
    Published<bool> standingOrderDeleted{this, false};
    CancellableSet cancellables;

    /// The accounts, then the standing orders unless they are loading already.
    void reloadAll();
    bool showsActiveEmptyState() const;
    bool showsTerminatedEmptyState() const;
    /// True for no group or only empty groups.
    static bool allGroupsEmpty(const StandingOrdersPaymentsProvider::Groups& groups);
    /// The groups of the selected list, as rows.
    Groups shownGroups() const;
};

} // namespace hvk
