/*
 * Holds the state of the standing orders list: the selected tab, the two loaders and the flag for
 * a finished deletion. The groups come from the orders provider on each call, so nothing is cached
 * here and a reload shows up by itself. Deletions are watched through a provider shared with
 * another screen.
 */
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsModel.h"

#include "../Lists/DeletionOutcomes.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Models/AccountProtocol.h"

#include <algorithm>

namespace hvk {

StandingOrdersPaymentsModel::StandingOrdersPaymentsModel(
    std::shared_ptr<DeleteStandingOrderProvider> deleteStandingOrderProvider,
    std::shared_ptr<StandingOrdersPaymentsProvider> standingOrders,
    std::shared_ptr<AccountsProvider> accounts)
    : accountsProvider(accounts ? std::move(accounts)
                                : std::make_shared<AccountsProvider>(DataURL::Accounts::data()))
    , standingOrdersProvider(standingOrders ? std::move(standingOrders)
                                            : StandingOrdersPaymentsProvider::make())
    , deleteStandingOrderProvider(std::move(deleteStandingOrderProvider)) {
    // Here this-> is essential: the parameter of the same name has been moved from and is null.
    // Without a provider there is no deletion to watch.
    if (!this->deleteStandingOrderProvider)
        return;
    const auto alive = lifetime();
    // The deletion happens on the detail screen; the list itself changes with its next load.
    watchDeletionOutcomes(
        *this->deleteStandingOrderProvider,
        [this, alive](bool succeeded) {
            // The outcome can arrive after the model is gone, so the token is checked before any
            // member is touched.
            if (alive.lock())
                standingOrderDeleted = succeeded;
        },
        cancellables);
}

StandingOrdersPaymentsModel::~StandingOrdersPaymentsModel() {
    cancellables.clear();
}

void StandingOrdersPaymentsModel::reloadAll() {
    accountsProvider->input = false;
    standingOrdersProvider->reload(false);
}

// No groups at all count as empty too, which is what the provider returns before its first answer.
bool StandingOrdersPaymentsModel::allGroupsEmpty(const StandingOrdersPaymentsProvider::Groups& groups) {
    return std::ranges::all_of(groups, [](const auto& group) { return group.empty(); });
}

bool StandingOrdersPaymentsModel::showsActiveEmptyState() const {
    return selectedState.get() == StandingOrderState::active &&
           allGroupsEmpty(standingOrdersProvider->activeStandingOrders());
}

bool StandingOrdersPaymentsModel::showsTerminatedEmptyState() const {
    return selectedState.get() == StandingOrderState::terminated &&
           allGroupsEmpty(standingOrdersProvider->terminatedStandingOrders());
}

// Empty groups are kept here, and the rows are converted to the element type of the model's own
// groups.
StandingOrdersPaymentsModel::Groups StandingOrdersPaymentsModel::shownGroups() const {
    const auto groups = selectedState.get() == StandingOrderState::terminated
                            ? standingOrdersProvider->terminatedStandingOrders()
                            : standingOrdersProvider->activeStandingOrders();
    Groups rows;
    for (const auto& group : groups)
        rows.emplace_back(group.begin(), group.end());
    return rows;
}

} // namespace hvk
