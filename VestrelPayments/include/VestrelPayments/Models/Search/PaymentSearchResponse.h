#pragma once
// `PaymentSearchResponse`: the hits of a payment search, each a `PaymentSearchEntry`. Decoded
// only; one bad hit fails the whole answer.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "VestrelPayments/Models/Search/PaymentSearchEntry.h"
#include "json/Coding.h"

#include <vector>

namespace hvk {

struct PaymentSearchResponse {
    std::vector<PaymentSearchEntry> payments; // may be empty, never missing

    static constexpr auto codingKeys = json::keys(json::key("payments", &PaymentSearchResponse::payments));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::PaymentSearchResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::PaymentSearchResponse> {};
