#pragma once
// `PaymentStateType`: which payments the payment search looks at. Unlike the server's own
// enumerations its raw values are lower case; it is never coded as JSON.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace hvk {

enum class PaymentStateType { pending, cancelled };

inline constexpr std::array paymentStateTypeRawValues{
    std::pair{PaymentStateType::pending, std::string_view("pending")},
    std::pair{PaymentStateType::cancelled, std::string_view("cancelled")},
};

constexpr std::string_view rawValue(PaymentStateType type) {
    for (const auto& [candidate, raw] : paymentStateTypeRawValues)
        if (candidate == type)
            return raw;
    return {};
}

/// Exact and case-sensitive: "PENDING" gives none.
constexpr std::optional<PaymentStateType> paymentStateType(std::string_view rawValue) {
    for (const auto& [candidate, raw] : paymentStateTypeRawValues)
        if (raw == rawValue)
            return candidate;
    return std::nullopt;
}

} // namespace hvk
