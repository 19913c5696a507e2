#pragma once
// `PaymentStateId`: the named states among the back-end's numeric state ids of payments and
// standing orders. A number outside the table is no error, just no named state.
#include <array>
#include <cstdint>
#include <optional>

namespace hvk {

enum class PaymentStateId : std::int64_t {
    reversed = 910,
    plannedPaymentNoCollateral = 280,
    plannedPaymentProcessed = 33,
    plannedPaymentReadyForExecution = 32,
    plannedPaymentSignatureMissing1 = 31,
    plannedPaymentSignatureMissing2 = 30,
    activeStandingOrder = 40,
    awaitingFurtherProcessing20 = 20,
    awaitingFurtherProcessing25 = 25,
    terminatedStandingOrder = 900,
    pausedStandingOrder = 901,
};

/// Every case in declaration order.
inline constexpr std::array allPaymentStateIds{
    PaymentStateId::reversed,
    PaymentStateId::plannedPaymentNoCollateral,
    PaymentStateId::plannedPaymentProcessed,
    PaymentStateId::plannedPaymentReadyForExecution,
    PaymentStateId::plannedPaymentSignatureMissing1,
    PaymentStateId::plannedPaymentSignatureMissing2,
    PaymentStateId::activeStandingOrder,
    PaymentStateId::awaitingFurtherProcessing20,
    PaymentStateId::awaitingFurtherProcessing25,
    PaymentStateId::terminatedStandingOrder,
    PaymentStateId::pausedStandingOrder,
};

constexpr std::int64_t rawValue(PaymentStateId id) {
    return static_cast<std::int64_t>(id);
}

/// The named state of a server id; none for any other number.
constexpr std::optional<PaymentStateId> paymentStateId(std::int64_t rawValue) {
    for (const auto id : allPaymentStateIds)
        if (hvk::rawValue(id) == rawValue)
            return id;
    return std::nullopt;
}

/// The raw ids of the states in which a standing order is still open: active, signature
/// missing (both) and awaiting further processing (both).
inline constexpr std::array<std::int64_t, 5> openStateIds{40, 31, 30, 20, 25};

} // namespace hvk
