#pragma once
// `TradingWizardOrderScheduledStockView`: the one line that tells how much of the position is
// already scheduled in other orders; nothing at all while that count is 0. Reads the
// `TradingWizardOrderDetailsViewModel` environment object (which must be installed).
#include "ui/View.h"

#include <string>

namespace hvk {

class Decimal;

struct TradingWizardOrderScheduledStockView {
    bool operator==(const TradingWizardOrderScheduledStockView&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// The count of a units or amount position: "+" and a blank before a positive count, a blank
/// before any other (a negative count brings its own minus), the number in plain notation.
std::string scheduledStockCountText(const Decimal& count);

} // namespace hvk
