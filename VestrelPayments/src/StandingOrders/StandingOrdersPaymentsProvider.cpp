/*
 * Loads the standing orders and splits the one answer into the groups of the active and the
 * terminated tab. Both tabs filter by state id first and then share the same grouping by month.
 * The groups are built anew on each call, so they follow the current output.
 */
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsProvider.h"

#include "VestrelCore/Models/DateGroupable.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "di/Container.h"

#include <algorithm>
#include <functional>

namespace hvk {

namespace {

using Summaries = std::vector<StandingOrderSummary>;
using Groups = StandingOrdersPaymentsProvider::Groups;

Summaries whose(const Summaries& orders, const std::function<bool(const StandingOrderSummary&)>& test) {
    Summaries chosen;
    std::ranges::copy_if(orders, std::back_inserter(chosen), test);
    return chosen;
}

/// The dated ones by month (ascending), then one group of the undated ones, always.
Groups byMonthThenUndated(const Summaries& orders) {
    auto groups = groupedByMonth(
        whose(orders, [](const StandingOrderSummary& order) { return order.executionDate.has_value(); }),
        SortingOrder::ascending);
    // Added even when it is empty, so callers must expect empty groups and drop them before
    // display.
    groups.push_back(whose(orders, [](const StandingOrderSummary& order) { return !order.executionDate; }));
    return groups;
}

bool isActive(const StandingOrderSummary& order) {
    const auto& ids = StandingOrdersPaymentsProvider::activeStateIds;
    return std::ranges::find(ids, order.paymentState.id) != ids.end();
}

} // namespace

// Paused orders form the last group, whatever their dates. Active orders in two different months
// thus give four groups: the two months, the undated ones and the paused ones. Without an answer
// there are no groups at all.
Groups StandingOrdersPaymentsProvider::activeStandingOrders() const {
    const auto& answer = output.get();
    if (!answer)
        return {};
    auto groups = byMonthThenUndated(whose(answer->standingOrders, isActive));
    groups.push_back(whose(answer->standingOrders,
                           [](const StandingOrderSummary& order) { return order.paymentState.id == pausedStateId; }));
    return groups;
}

Groups StandingOrdersPaymentsProvider::terminatedStandingOrders() const {
    const auto& answer = output.get();
    if (!answer)
        return {};
    return byMonthThenUndated(whose(answer->standingOrders, [](const StandingOrderSummary& order) {
        return order.paymentState.id == terminatedStateId;
    }));
}

std::shared_ptr<StandingOrdersPaymentsProvider>
StandingOrdersPaymentsProvider::make(std::shared_ptr<const VeslApiPaymentsProtocol> payments, SchedulerPtr scheduler) {
    Configuration configuration;
    if (scheduler)
        configuration.scheduler = std::move(scheduler);
    return std::make_shared<StandingOrdersPaymentsProvider>(configuration, [payments](const Void&) {
        // The client is resolved when a load runs, not when the provider is made, so the container
        // may be filled after this call.
        const auto client = payments ? payments : Container::shared().resolve<VeslApiPaymentsProtocol>();
        return client->getStandingOrders();
    });
}

} // namespace hvk
