/*
 * Derives trading choices from a security record: a colour band for a rating, the calculation type
 * to start with, and whether both custody account types are allowed. The calculation checks share
 * one path, in which decidingItems narrows the list and decidingItemsInclude looks for a unit in
 * what is left.
 */
#include "VestrelCore/Models/SecurityDetailsResponse.h"

#include <algorithm>

namespace hvk {

namespace {

// The selected items when at least one is selected, otherwise the default ones; an absent flag
// counts as false.
std::vector<CalculationItem> decidingItems(const std::vector<CalculationItem>& items) {
    const bool anySelected = std::any_of(items.begin(), items.end(),
                                         [](const auto& item) { return item.isSelected.value_or(false); });
    std::vector<CalculationItem> deciding;
    for (const auto& item : items) {
        // One selected item switches off the defaults: with AMOUNT as default and PERCENT
        // selected, only PERCENT is kept. Without either flag set, the result is empty.
        if (anySelected ? item.isSelected.value_or(false) : item.isDefault.value_or(false))
            deciding.push_back(item);
    }
    return deciding;
}

bool decidingItemsInclude(const std::optional<std::vector<CalculationItem>>& items, CalculationType unit) {
    if (!items)
        return false;
    const auto deciding = decidingItems(*items);
    return std::any_of(deciding.begin(), deciding.end(),
                       [unit](const auto& item) { return item.unit == unit; });
}

bool contains(const std::vector<AccountType>& types, AccountType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

SecurityDetailsResponse::InternalRating
SecurityDetailsResponse::internalRating(std::optional<std::int64_t> ratingValue) {
    // An absent rating and a number outside 1 to 7 both end as none, so 0 or 8 gets no colour.
    if (!ratingValue)
        return InternalRating::none;
    switch (*ratingValue) {
    case 1:
    case 2:
        return InternalRating::green;
    case 3:
    case 4:
    case 5:
        return InternalRating::yellow;
    case 6:
    case 7:
        return InternalRating::red;
    default:
        return InternalRating::none;
    }
}

bool SecurityDetailsResponse::isAmountCalculation() const {
    return decidingItemsInclude(calculationTypes, CalculationType::AMOUNT);
}

bool SecurityDetailsResponse::isPercentCalculation() const {
    return decidingItemsInclude(calculationTypes, CalculationType::PERCENT);
}

CalculationType SecurityDetailsResponse::preferredCalculationType() const {
    // Amount wins when both units are among the deciding items, and it is also the answer for an
    // absent or empty list, where isAmountCalculation() itself is false.
    if (!calculationTypes || calculationTypes->empty() || isAmountCalculation())
        return CalculationType::AMOUNT;
    if (isPercentCalculation())
        return CalculationType::PERCENT;
    // Also reached when the list has items but none is selected or default.
    return CalculationType::QUANTITY;
}

bool SecurityDetailsResponse::allowsCustodyAndRetirementCustody() const {
    return contains(allowedAccountTypes, AccountType::custodyAccount) &&
           contains(allowedAccountTypes, AccountType::retirementCustodyAccount);
}

} // namespace hvk
