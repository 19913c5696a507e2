#pragma once
// The standing-order part of the payment wizard: whether an existing order is being changed,
// whether its schedule is valid, whether it is suspended and its state. The schedule choices and
// their loaders join it with the standing-order editor.
#include "VestrelCore/Models/PaymentType.h"
#include "foundation/Date.h"
#include "reactive/Published.h"

#include <optional>

namespace hvk {

class StandingOrdersViewModel : public ObservableObject {
public:
    Published<bool> isStandingOrderSuspended{this, false};
    Published<bool> invalidStandingOrderDetails{this, false};
    Published<std::optional<PaymentState>> paymentState{this, std::nullopt};
    Published<std::optional<Date>> suspensionRangeBeginDate{this, std::nullopt};
    Published<std::optional<Date>> lastPossibleExecutionDate{this, std::nullopt};

    /// An existing standing order is open.
    bool updatingStandingOrder = false;
};

} // namespace hvk
