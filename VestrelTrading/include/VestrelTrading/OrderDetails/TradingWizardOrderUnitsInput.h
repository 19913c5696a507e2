#pragma once
// `TradingWizardOrderUnitsInput`: the quantity block of the order details: its label, the field
// for units, a nominal or an amount of money with the currency after it, and below it the
// security's denomination, the position's total stock and the scheduled stock. While the quantity
// is invalid the block sits inside a warning banner that names the problem. Reads and writes the
// `TradingWizardOrderDetailsViewModel` environment object (which must be installed).
#include "ui/View.h"

namespace hvk {

struct TradingWizardOrderUnitsInput {
    /// Left and right of the block.
    double horizontalSpacing = 3;
    /// Widest the quantity field gets.
    double stockUnitsTextFieldWidth = 155;

    bool operator==(const TradingWizardOrderUnitsInput&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
