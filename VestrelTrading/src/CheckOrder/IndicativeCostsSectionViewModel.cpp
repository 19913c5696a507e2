#include "VestrelTrading/CheckOrder/IndicativeCostsSectionViewModel.h"

#include <algorithm>
#include <utility>

namespace hvk {

IndicativeCostsSectionViewModel::IndicativeCostsSectionViewModel(std::vector<OrderTransactionCost> transactionCosts,
                                                                 std::optional<Amount> amountExcludingFees)
    : transactionCosts(std::move(transactionCosts))
    , amountExcludingFees(std::move(amountExcludingFees)) {}

bool IndicativeCostsSectionViewModel::costsAgreeWithOrderCurrency() const {
    if (!amountExcludingFees)
        return false;
    return std::all_of(transactionCosts.begin(), transactionCosts.end(), [this](const OrderTransactionCost& cost) {
        return cost.costAmount.currency == amountExcludingFees->currency;
    });
}

std::optional<Amount> IndicativeCostsSectionViewModel::totalFees() const {
    if (transactionCosts.empty() || !costsAgreeWithOrderCurrency())
        return std::nullopt;
    Decimal sum(0);
    for (const auto& cost : transactionCosts)
        sum = sum + cost.costAmount.value;
    return Amount(sum, transactionCosts.front().costAmount.currency);
}

std::optional<Amount> IndicativeCostsSectionViewModel::debitAmount() const {
    if (!costsAgreeWithOrderCurrency())
        return std::nullopt;
    const auto fees = totalFees();
    return Amount(fees ? fees->value + amountExcludingFees->value : amountExcludingFees->value,
                  amountExcludingFees->currency);
}

} // namespace hvk
