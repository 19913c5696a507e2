/*
 * Builds row ids and row keys from a payment id and an order id, and month titles from execution
 * dates.
 */
#include "VestrelPayments/Models/Lists/PaymentSummaryProtocol.h"

#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk {

std::string paymentRowId(std::string_view paymentId, std::string_view orderId) {
    std::string text;
    text.reserve(paymentId.size() + orderId.size());
    text.append(paymentId).append(orderId);
    return text;
}

// Keeps both parts apart: "1" with "23" and "12" with "3" remain distinguishable here, while
// paymentRowId gives "123" for both.
PaymentRowKey paymentRowKey(std::string_view paymentId, std::string_view orderId) {
    return PaymentRowKey{std::string(paymentId), std::string(orderId)};
}

std::string paymentExecutionMonthTitle(const std::optional<Date>& executionDate) {
    if (!executionDate)
        return L10n::payment_transactions_never_text();
    return monthYearText(*executionDate);
}

} // namespace hvk
