#pragma once
// `TradingWizardOrderDetailsSection`: the terms of the order in the wizard's list section: the
// trading place, units or an amount of money, selling all units, the quantity, the limit type
// with its limits, and the validity date. Each block is one row of the enclosing list section; a
// block that does not apply leaves no row. Everything comes from, and every input goes into, the
// `TradingWizardOrderDetailsViewModel` environment object (which must be installed); the
// section keeps no state of its own.
//
//     Section(texts("trading_wizard_order_text"),
//             {AnyView(TradingWizardOrderDetailsSection{}).environmentObject(orderDetails)})
#include "ui/View.h"

namespace hvk {

struct TradingWizardOrderDetailsSection {
    /// Above and below the trading place block; inside each entry of the limit type menu.
    double verticalSpacing = 8;
    /// Left and right of the validity block.
    double horizontalSpacing = 3;
    /// Widest the rate limit and trigger limit fields get.
    double rateTriggerLimitTextFieldWidth = 140;

    bool operator==(const TradingWizardOrderDetailsSection&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
