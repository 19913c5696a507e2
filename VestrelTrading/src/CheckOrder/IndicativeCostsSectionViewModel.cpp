/*
 * Works out the fee sum and the debit amount from the transaction costs and the order amount. Both
 * depend on one currency check and are nullopt rather than a sum over mixed currencies.
 */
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
    // all_of is true for an empty list, so an order amount without costs passes and debitAmount
    // then returns the order amount alone.
    return std::all_of(transactionCosts.begin(), transactionCosts.end(), [this](const OrderTransactionCost& cost) {
        return cost.costAmount.currency == amountExcludingFees->currency;
    });
}

namespace {

// Sums are formed over the values as sent and rounded once, as the decoded amounts shown beside them.
Amount shownSum(const Decimal& exactSum, std::string currency) {
    return Amount::decoded(exactSum, std::move(currency));
}

} // namespace

std::optional<Decimal> IndicativeCostsSectionViewModel::exactFees() const {
    if (transactionCosts.empty() || !costsAgreeWithOrderCurrency())
        return std::nullopt;
    Decimal sum(0);
    for (const auto& cost : transactionCosts)
        sum = sum + cost.costAmount.exactValue();
    return sum;
}

std::optional<Amount> IndicativeCostsSectionViewModel::totalFees() const {
    const auto fees = exactFees();
    if (!fees)
        return std::nullopt;
    // front() is valid here because exactFees returns nullopt for an empty list.
    return shownSum(*fees, transactionCosts.front().costAmount.currency);
}

std::optional<Amount> IndicativeCostsSectionViewModel::debitAmount() const {
    if (!costsAgreeWithOrderCurrency())
        return std::nullopt;
    const auto fees = exactFees();
    const auto& order = amountExcludingFees->exactValue();
    // Adds unrounded values: with two decimals, 0.124 + 100.004 gives 100.13, while adding the
    // rounded parts would give 100.12.
    return shownSum(fees ? *fees + order : order, amountExcludingFees->currency);
}

} // namespace hvk
