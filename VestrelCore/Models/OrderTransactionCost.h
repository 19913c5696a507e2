#pragma once
// `OrderTransactionCost`: one line of the indicative costs of an order. The record itself is
// declared with the back-end message models that also carry it; this adds the row key of the
// cost list.
#include "VestrelCore/Networking/OrderTransactionCost.h"

#include <string>

namespace hvk {

/// Tells the rows of a cost list apart: id, description and the amount's text, unseparated.
inline std::string uniqueKey(const OrderTransactionCost& cost) {
    return cost.id + cost.description + cost.costAmount.description();
}

} // namespace hvk
