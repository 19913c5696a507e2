#pragma once
// `CounterResponse`: how many payments of one `CounterType` wait for the user. Decoded only.
// `CounterType` is coded as its raw value; any other text fails.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace hvk {

enum class CounterType { paymentsToApprove, paymentsToSign };

/// "PAYMENTS_TO_APPROVE" or "PAYMENTS_TO_SIGN".
std::string_view rawValue(CounterType type);
/// The case whose raw value is exactly `rawValue` (case-sensitive), or none.
std::optional<CounterType> counterTypeFromRawValue(std::string_view rawValue);

struct CounterResponse {
    std::int64_t counter = 0;

    friend bool operator==(const CounterResponse&, const CounterResponse&) = default;

    static constexpr auto codingKeys = json::keys(json::key("counter", &CounterResponse::counter));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::CounterType> {
    using enum hvk::CounterType;
    static constexpr std::array cases{
        std::pair{paymentsToApprove, std::string_view("PAYMENTS_TO_APPROVE")},
        std::pair{paymentsToSign, std::string_view("PAYMENTS_TO_SIGN")},
    };
};

template <>
struct hvk::json::Coding<hvk::CounterResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::CounterResponse> {};
