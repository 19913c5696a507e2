#pragma once
// `OrderTransactionCost`: one indicative cost of a stock-exchange order.
#include "VestrelCore/Models/Amount.h"
#include "json/Coding.h"

#include <string>

namespace hvk {

struct OrderTransactionCost {
    std::string id;
    std::string description;
    Amount costAmount;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &OrderTransactionCost::id),
                   json::key("description", &OrderTransactionCost::description),
                   json::key("costAmount", &OrderTransactionCost::costAmount));

    friend bool operator==(const OrderTransactionCost&, const OrderTransactionCost&) = default;
};

} // namespace hvk
