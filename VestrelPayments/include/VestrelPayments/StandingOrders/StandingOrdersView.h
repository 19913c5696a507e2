#pragma once
// The recurrence rows of a standing order inside the payment wizard: first execution,
// frequency, execution day, weekend rule, end, and under them the next execution dates or the
// warning that the rules give none. Every value lives in the standing-order state.
#include "ui/View.h"

#include <memory>

namespace hvk {

class StandingOrdersViewModel;

struct StandingOrdersView {
    std::shared_ptr<StandingOrdersViewModel> standingOrdersViewModel;
    /// Length limit of the number-of-executions text.
    int numberOfExecutionsMaxCount = 3;

    /// The next execution dates are shown for a new order, an active one, or a paused one whose
    /// pause is switched off in the form.
    static bool showsNextExecutionDates(const StandingOrdersViewModel& model);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
