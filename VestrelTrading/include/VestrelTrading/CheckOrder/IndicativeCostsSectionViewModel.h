#pragma once
// `IndicativeCostsSectionViewModel`: the expected costs of an order before it is placed: the order
// amount without fees, the sum of the cost items and the amount that will be debited. Sums are
// formed over the amounts as the back-end sent them, before decoding rounded them, and rounded to
// the currency's digits once; only amounts of the order's currency are added, so a cost in
// another currency leaves the sums out rather than mixing currencies.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Networking/OrderTransactionCost.h"
#include "reactive/Published.h"

#include <optional>
#include <vector>

namespace hvk {

class IndicativeCostsSectionViewModel : public ObservableObject {
public:
    IndicativeCostsSectionViewModel(std::vector<OrderTransactionCost> transactionCosts,
                                    std::optional<Amount> amountExcludingFees);

    /// The single cost items are listed.
    Published<bool> showAllFees{this, false};
    const std::vector<OrderTransactionCost> transactionCosts;
    const std::optional<Amount> amountExcludingFees;

    /// The sum of the cost items; none without items, without an order amount, or when an item is
    /// in another currency than the order.
    std::optional<Amount> totalFees() const;
    /// The order amount plus the costs; none without an order amount or when an item is in another
    /// currency than the order.
    std::optional<Amount> debitAmount() const;

private:
    bool costsAgreeWithOrderCurrency() const;
    std::optional<Decimal> exactFees() const;
};

} // namespace hvk
