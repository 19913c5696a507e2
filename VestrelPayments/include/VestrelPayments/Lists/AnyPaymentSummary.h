#pragma once
// `AnyPaymentSummary`: one row of any payment list, whichever of the three list models it is.
// The lists read it through the shared fields; the row tells the kinds apart by the alternative.
#include "VestrelPayments/Models/Lists/PaymentSummary.h"
#include "VestrelPayments/Models/Lists/StandingOrderSummary.h"
#include "VestrelPayments/Models/Lists/StandingOrderToAuthoriseSummary.h"

#include <variant>

namespace hvk {

using AnyPaymentSummary = std::variant<PaymentSummary, StandingOrderSummary, StandingOrderToAuthoriseSummary>;

/// A field read the same way from every kind of row.
template <class F> decltype(auto) readPayment(const AnyPaymentSummary& row, F&& read) {
    return std::visit([&](const auto& payment) -> decltype(auto) { return read(payment); }, row);
}

inline PaymentRowKey rowKey(const AnyPaymentSummary& row) {
    return readPayment(row, [](const auto& p) { return p.rowKey(); });
}
inline std::optional<Date> executionDate(const AnyPaymentSummary& row) {
    return readPayment(row, [](const auto& p) { return p.executionDate; });
}

/// The identity of a row among the list's views: both ids kept apart, so that ("12", "3") and
/// ("1", "23") are two rows.
std::string rowIdentity(const PaymentRowKey& key);

} // namespace hvk
