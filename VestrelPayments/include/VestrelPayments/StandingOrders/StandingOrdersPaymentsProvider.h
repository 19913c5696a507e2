#pragma once
// The contract's standing orders as the standing-orders list shows them: the active ones by
// month of their next execution, then those without a date, then the paused ones; and the
// terminated ones by month, then those without a date. Other states are in neither list.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Lists/StandingOrderSummary.h"

#include <array>
#include <vector>

namespace hvk {

/// Which list the segmented control shows.
enum class StandingOrderState { active, terminated };

class StandingOrdersPaymentsProvider final : public Provider<Void, StandingOrdersSummaryResponse> {
public:
    using Provider::Provider;
    using Groups = std::vector<std::vector<StandingOrderSummary>>;

    /// Active, signature missing twice, awaiting further processing twice.
    static constexpr std::array<std::int64_t, 5> activeStateIds{40, 31, 30, 20, 25};
    static constexpr std::int64_t pausedStateId = 901;
    static constexpr std::int64_t terminatedStateId = 900;

    /// Empty while there is no answer; the dateless and the paused group are always there.
    Groups activeStandingOrders() const;
    Groups terminatedStandingOrders() const;

    /// The loader of the standing orders, on the client of the container unless one is given.
    static std::shared_ptr<StandingOrdersPaymentsProvider>
    make(std::shared_ptr<const struct VeslApiPaymentsProtocol> payments = nullptr, SchedulerPtr scheduler = nullptr);
};

} // namespace hvk
