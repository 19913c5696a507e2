// The rules of the order details: the rate and trigger limits, the quantity in units or as an
// amount, its multiple of the denomination, and whether the quantity that counts is entered. Each
// rule only sets its flag; nothing here blocks input or changes a value.
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"

namespace hvk {

namespace order_details_validation {

constexpr int orderDetailsAmountDecimalPlaces = 2;

bool orderDetailsLimitBreaksRule(const Decimal& limit) {
    using M = TradingWizardOrderDetailsViewModel;
    return limit <= M::minLimitValue || limit > M::maxLimitValue ||
           M::decimalPlaces(limit) > M::limitDecimalsAllowedForTextfield;
}

} // namespace order_details_validation

using namespace order_details_validation;

void TradingWizardOrderDetailsViewModel::validateLimits() {
    showInvalidRateLimitBanner = false;
    showInvalidTriggerLimitBanner = false;
    showInvalidLimitsBanner = false;
    const auto& limit = selectedRateLimit.peek();
    // A limit the limit type does not take is left alone, even when one is still entered.
    if (const auto& trigger = triggerLimitInput.peek(); trigger && limit && limit->triggerLimit)
        showInvalidTriggerLimitBanner = orderDetailsLimitBreaksRule(*trigger);
    if (const auto& rateLimit = rateLimitInput.peek(); rateLimit && limit && limit->rateLimit)
        showInvalidRateLimitBanner = orderDetailsLimitBreaksRule(*rateLimit);
    if (showInvalidTriggerLimitBanner.peek() || showInvalidRateLimitBanner.peek())
        return;
    showInvalidLimitsBanner = limitsOrderInvalid();
}

bool TradingWizardOrderDetailsViewModel::limitsOrderInvalid() const {
    const auto& limit = selectedRateLimit.value();
    const auto& trigger = triggerLimitInput.value();
    const auto& rateLimit = rateLimitInput.value();
    if (!limit || !limit->rateLimit || !limit->triggerLimit || !trigger || !rateLimit)
        return false;
    // A buy triggers below its limit, a sale above it; equal limits suit neither.
    return orderKind == OrderKind::buy ? !(*trigger < *rateLimit) : !(*rateLimit < *trigger);
}

void TradingWizardOrderDetailsViewModel::validateUnitsQuantity() {
    const auto& quantity = unitsQuantity.peek();
    showInvalidAmountBanner = quantity ? !isValidQuantity(*quantity) : true;
}

bool TradingWizardOrderDetailsViewModel::isValidQuantity(const Decimal& quantity) {
    const auto& details = securityDetails.peek();
    const std::optional<Decimal> denomination = details ? details->denomination : std::nullopt;
    const Decimal unitsBound =
        allUnitsCount.peek().isZero() ? twelveDigitMaxFieldValue : allUnitsCount.peek();

    // Set before the other checks: the warning stands beside the validity, never part of it.
    isQuantityMultipleDenominationWarning = denomination ? isNotMultiple(quantity, *denomination) : false;

    if (quantity <= Decimal(0))
        return false;
    const bool decimalsAllowed = !denomination || decimalPlaces(quantity) <= decimalPlaces(*denomination);
    const bool sellsUnits = orderKind == OrderKind::sell && !valueInCurrencySelected.peek();
    const Decimal& bound = sellsUnits ? unitsBound : twelveDigitMaxFieldValue;
    return quantity <= bound && decimalsAllowed;
}

bool TradingWizardOrderDetailsViewModel::isMultipleOfDenomination(
    const std::optional<Decimal>& quantity) const {
    const auto& details = securityDetails.value();
    if (!quantity || !details || !details->denomination)
        return true;
    return !isNotMultiple(*quantity, *details->denomination);
}

void TradingWizardOrderDetailsViewModel::validateEquivalentAmount() {
    const auto& amount = equivalentAmount.peek();
    showInvalidAmountBanner = !amount || !(*amount > Decimal(0) && *amount <= twelveDigitMaxFieldValue &&
                                           decimalPlaces(*amount) <= orderDetailsAmountDecimalPlaces);
}

void TradingWizardOrderDetailsViewModel::updateTradeQuantityNotEntered() {
    const auto& sellParameter = actAnlProdSell.peek();
    const bool amountBySwitch = valueInCurrencySelected.peek() && sellParameter && *sellParameter == 0;
    const bool amountByPosition = orderKind == OrderKind::buy && calculationType() == CalculationType::AMOUNT;
    const auto& counting =
        amountBySwitch || amountByPosition ? equivalentAmount.peek() : unitsQuantity.peek();
    tradeQuantityNotEntered = !counting.has_value();
}

std::optional<std::string> TradingWizardOrderDetailsViewModel::quantityErrorText() const {
    // An unread text says why it is none; the rules' own text is for a quantity that was read.
    if (const auto& problem = quantityTextProblem.value())
        return numberProblemMessage(*problem, static_cast<int>(quantityAllowedDecimalPlaces().value_or(0)));
    if (showInvalidAmountBanner.value())
        return L10n::trading_wizard_stock_quantity_invalid();
    if (isQuantityMultipleDenominationWarning.value())
        return L10n::trading_wizard_stock_quantity_multiple_of_denomination_invalid();
    return std::nullopt;
}

} // namespace hvk
