#pragma once
// `StandingOrdersPaymentsView`: the contract's standing orders, active or terminated as the
// segmented control chooses, by month of their next execution, with a banner after a deletion
// made on a standing order's detail screen.
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct StandingOrdersPaymentsView {
    std::shared_ptr<StandingOrdersPaymentsModel::DeleteStandingOrderProvider> deleteStandingOrderProvider;
    /// Tests hand in their own; none makes the screen's model over the deletion loader above.
    std::function<std::shared_ptr<StandingOrdersPaymentsModel>()> makeModel = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
