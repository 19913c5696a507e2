#pragma once
// `PaymentsCurrenciesResponse`: the currencies offered for one payment type, in the back-end's
// order (ordering by priority is the lister's business).
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "VestrelPayments/Models/Reference/Currency.h"
#include "json/Coding.h"

#include <vector>

namespace hvk {

struct PaymentsCurrenciesResponse {
    std::vector<Currency> currencies; // may be empty, never missing

    static constexpr auto codingKeys =
        json::keys(json::key("currencies", &PaymentsCurrenciesResponse::currencies));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::PaymentsCurrenciesResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::PaymentsCurrenciesResponse> {};
