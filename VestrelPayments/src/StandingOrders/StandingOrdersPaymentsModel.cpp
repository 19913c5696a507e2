#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsModel.h"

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
    if (!this->deleteStandingOrderProvider)
        return;
    const auto alive = lifetime();
    // The deletion happens on the detail screen; the list itself changes with its next load. A
    // deletion's value comes before its call has finished, while the loader's error is still the
    // one of the call before: the banner waits for the call's own outcome.
    this->deleteStandingOrderProvider->output.publisher()
        .dropFirst()
        .sink([this, alive](const std::optional<Void>& deleted) {
            if (alive.lock() && deleted)
                awaitingDeletionOutcome_ = true;
        })
        .store(cancellables);
    this->deleteStandingOrderProvider->error.publisher()
        .dropFirst()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (!alive.lock() || !awaitingDeletionOutcome_)
                return;
            awaitingDeletionOutcome_ = false;
            standingOrderDeleted = !failure.has_value();
        })
        .store(cancellables);
}

StandingOrdersPaymentsModel::~StandingOrdersPaymentsModel() {
    cancellables.clear();
}

void StandingOrdersPaymentsModel::reloadAll() {
    accountsProvider->input = false;
    standingOrdersProvider->reload(false);
}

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
