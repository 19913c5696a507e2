#pragma once
// `Payment`: one payment order as the back-end describes it, with at most one detail record
// chosen by its kind. Decoded only, never encoded. `PaymentBase` is the kind-independent
// summary that the transaction details show.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/OptionalBox.h"
#include "VestrelCore/Models/PaymentDetails.h"
#include "VestrelCore/Models/PaymentType.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <concepts>
#include <optional>
#include <string>

namespace hvk {

struct PaymentBase {
    std::optional<std::string> individualReference;
    std::optional<std::string> beneficiaryFullAddress; // lines separated by a line feed
    std::optional<std::string> beneficiaryAccountNumber;
    std::optional<AccountInfo> debitAccount;
};

struct Payment {
    std::optional<Amount> amount;
    std::string debitAccountId;
    std::optional<Date> executionDate;
    std::string orderId;
    std::string paymentId;
    PaymentState paymentState;
    PaymentType paymentType = PaymentType::undefined;
    std::optional<Amount> sumPayments; // total of the order's payments
    std::optional<bool> deletable;
    std::optional<bool> editable;
    std::optional<bool> amountEditable;
    // Boxed: at most one detail record is set, and an answer holds thousands of payments.
    OptionalBox<AccountTransferPayment> accountTransferPayment;
    OptionalBox<OrangePayment> orangePayment;
    OptionalBox<DomesticPayment> domesticPayment; // also for QR payment slips
    OptionalBox<InternationalPayment> internationalPayment;
    bool isCancelAllowed = false;

    /// From the first detail record present (account transfer, domestic, orange slip,
    /// international); none without one.
    std::optional<PaymentBase> paymentBase() const;
};

/// What lists, summaries and actions read of a payment or a standing order alike.
template <class T>
concept PaymentResponse = requires(const T& response, json::Reader& reader) {
    { json::Coding<T>::decode(reader) } -> std::same_as<T>;
    { response.amount } -> std::convertible_to<std::optional<Amount>>;
    { response.debitAccountId } -> std::convertible_to<std::string>;
    { response.executionDate } -> std::convertible_to<std::optional<Date>>;
    { response.orderId } -> std::convertible_to<std::string>;
    { response.paymentId } -> std::convertible_to<std::string>;
    { response.paymentState } -> std::convertible_to<PaymentState>;
    { response.paymentType } -> std::convertible_to<PaymentType>;
    { response.sumPayments } -> std::convertible_to<std::optional<Amount>>;
    { response.deletable } -> std::convertible_to<std::optional<bool>>;
    { response.editable } -> std::convertible_to<std::optional<bool>>;
    { response.amountEditable } -> std::convertible_to<std::optional<bool>>;
    { response.isCancelAllowed } -> std::convertible_to<bool>;
};

} // namespace hvk

/// The payment's own keys and its detail record's keys share one JSON object. The optional
/// "amount", "executionDate", "sumPayments", "deletable", "editable" and "amountEditable" swallow
/// any failure; everything else fails the whole payment.
template <> struct hvk::json::Coding<hvk::Payment> {
    static hvk::Payment decode(Reader& reader);
    /// The same, filling `out` in place (each element of a payments list is decoded so).
    static void decodeInto(Reader& reader, hvk::Payment& out);
};

static_assert(hvk::PaymentResponse<hvk::Payment>);
