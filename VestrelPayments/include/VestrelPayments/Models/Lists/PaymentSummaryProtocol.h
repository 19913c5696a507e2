#pragma once
// The two read-only views through which the payment lists show a row without knowing its kind:
// `PaymentToAuthoriseSummaryProtocol` (who approved, who created) and `PaymentSummaryProtocol`
// (the payment's own fields, the row's text id and identity, the header of its month group).
// Every adopter groups by its execution date and decodes from JSON.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/DateGroupable.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Lists/PaymentRowKey.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

template <class T>
concept PaymentToAuthoriseSummaryProtocol = DateGroupable<T> && requires(const T& row, json::Reader& reader) {
    { json::Coding<T>::decode(reader) } -> std::same_as<T>;
    { row.approvedByName } -> std::convertible_to<std::optional<std::string>>;
    { row.creatorName } -> std::convertible_to<std::optional<std::string>>;
};

template <class T>
concept PaymentSummaryProtocol = PaymentToAuthoriseSummaryProtocol<T> && requires(const T& row) {
    { row.amount } -> std::convertible_to<std::optional<Amount>>;
    { row.beneficiaryAddress } -> std::convertible_to<std::optional<std::vector<std::string>>>;
    { row.executionDate } -> std::convertible_to<std::optional<Date>>;
    { row.orderId } -> std::convertible_to<std::string>;
    { row.paymentId } -> std::convertible_to<std::string>;
    { row.debitAccountId } -> std::convertible_to<std::string>;
    { row.paymentState } -> std::convertible_to<PaymentState>;
    { row.rowId() } -> std::same_as<std::string>;
    { row.executionMonthTitle() } -> std::same_as<std::string>;
    { row.rowKey() } -> std::same_as<PaymentRowKey>;
};

/// The payment id immediately followed by the order id. Only a text to show: "12"+"3" and "1"+"23"
/// give the same one, so lists tell rows apart by `paymentRowKey`.
std::string paymentRowId(std::string_view paymentId, std::string_view orderId);
PaymentRowKey paymentRowKey(std::string_view paymentId, std::string_view orderId);
/// The month and year of the execution date ("MMMM yyyy", device locale and time zone), or the
/// text "payment_transactions_never_text" without a date.
std::string paymentExecutionMonthTitle(const std::optional<Date>& executionDate);

} // namespace hvk
