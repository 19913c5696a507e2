#pragma once
// `IndicativeCostsSection`: the list section of the check-order screen with the order total, the
// sum of fees and stamp duty, on request every single cost, and the amount to be debited.
#include "VestrelTrading/CheckOrder/IndicativeCostsSectionViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct IndicativeCostsSection {
    /// Called once for the section's identity, so it stays collapsed or expanded across redraws.
    StateObjectFactory<IndicativeCostsSectionViewModel> makeViewModel;

    bool operator==(const IndicativeCostsSection&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
