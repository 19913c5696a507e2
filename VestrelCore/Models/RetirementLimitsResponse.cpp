/*
 * Derives the text amount and colour of the remaining limit, both steered by isOverpaid().
 */
#include "VestrelCore/Models/RetirementLimitsResponse.h"

namespace hvk {

bool RetirementLimitsResponse::isOverpaid() const {
    // A missing amount, or paying exactly the maximum, does not count as overpaid.
    return alreadyPaid && maximumAmount && maximumAmount->value < alreadyPaid->value;
}

std::optional<Amount> RetirementLimitsResponse::displayedRemainingAmount() const {
    if (!remainingAmount)
        return std::nullopt;
    if (!isOverpaid())
        return remainingAmount;
    // A remaining -200 is shown as 200.
    return Amount(remainingAmount->value.abs(), remainingAmount->currency);
}

std::string_view RetirementLimitsResponse::remainingColor() const {
    return isOverpaid() ? "semanticNegative500" : "typographyText";
}

} // namespace hvk
