/*
 * Turns the quantity of an order request into text. The first value set wins, in the order amount,
 * percent, units; with none set the text is empty.
 */
#include "VestrelTrading/Models/CreateTradingOrder.h"

#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Networking/AmountText.h"

namespace hvk {

std::string CreateTradingOrderRequest::quantityText(const SecurityDetailsResponse& securityDetails) const {
    if (quantityAmount)
        return amountText(*quantityAmount);
    if (quantityPercent)
        return amountText(Amount(*quantityPercent, securityDetails.securityCurrencyId.value_or("")));
    if (quantityUnits) {
        // Exactly 1 takes the single-unit word; 0.5 and 2 both take the other.
        const auto& unitText = *quantityUnits == Decimal(1) ? L10n::trading_check_order_single_unit_text()
                                                            : L10n::trading_wizard_units_text();
        return stringValue(*quantityUnits) + " " + unitText;
    }
    return {};
}

} // namespace hvk
