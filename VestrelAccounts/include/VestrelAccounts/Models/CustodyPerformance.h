/*
 * Nests three money figures in an answer that adds one optional decimal; the figures are held as
 * they come and nothing is calculated from them.
 */
#pragma once
// Performance figures of a custody account and of one position.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <optional>

namespace hvk {

struct PerformanceResponse {
    Amount valuation;
    Amount costValue;
    // A figure of its own: with a valuation of 1200 and a cost value of 1000, nothing here makes
    // or checks that this is 200.
    Amount unrealizedGain;

    friend bool operator==(const PerformanceResponse&, const PerformanceResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("valuation", &PerformanceResponse::valuation),
                   json::key("costValue", &PerformanceResponse::costValue),
                   json::key("unrealizedGain", &PerformanceResponse::unrealizedGain));
};

struct CustodyAccountPerformanceResponse {
    std::optional<Decimal> value;
    // Can be read without a presence test, whereas value must be tested first.
    PerformanceResponse newPerformance;

    friend bool operator==(const CustodyAccountPerformanceResponse&,
                           const CustodyAccountPerformanceResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("value", &CustodyAccountPerformanceResponse::value),
                   json::key("newPerformance", &CustodyAccountPerformanceResponse::newPerformance));
};

} // namespace hvk
