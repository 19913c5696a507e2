#pragma once
// What the wizard hands to the success screen once an order went through: both parties, the sum,
// the kind and date, the standing order's repetition and next execution, and how it went through
// (changed, signed, authorised, confirmed, instant), with the order's ids.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/PaymentType.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <optional>
#include <string>

namespace hvk {

/// One side of the summary: a name and its second line (an account identification or category).
struct AccountDetails {
    std::string name;
    std::optional<std::string> type;

    friend bool operator==(const AccountDetails&, const AccountDetails&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("name", &AccountDetails::name), json::key("type", &AccountDetails::type));
};

struct PaymentSummaryData {
    AccountDetails toAccount;
    AccountDetails fromAccount;
    Amount amount;
    PaymentType paymentType = PaymentType::undefined;
    Date executionDate;
    /// Present only for a standing order: the display text of its frequency.
    std::optional<std::string> repetition;
    std::optional<std::string> nextExecution;
    bool isUpdating = false;
    std::optional<std::string> referenceNumber;
    bool isTransactionSigning = false;
    bool isAuthorised = false;
    bool showPaymentConfirmed = false;
    std::optional<PaymentState> paymentState;
    bool isInstantPayment = false;
    std::optional<std::string> paymentId;
    std::optional<std::string> orderId;

    friend bool operator==(const PaymentSummaryData&, const PaymentSummaryData&) = default;

    using S = PaymentSummaryData;
    static constexpr auto codingKeys = json::keys(
        json::key("toAccount", &S::toAccount), json::key("fromAccount", &S::fromAccount),
        json::key("amount", &S::amount), json::key("paymentType", &S::paymentType),
        json::key("executionDate", &S::executionDate), json::key("repetition", &S::repetition),
        json::key("nextExecution", &S::nextExecution), json::key("isUpdating", &S::isUpdating),
        json::key("referenceNumber", &S::referenceNumber),
        json::key("isTransactionSigning", &S::isTransactionSigning),
        json::key("isAuthorised", &S::isAuthorised),
        json::key("showPaymentConfirmed", &S::showPaymentConfirmed),
        json::key("paymentState", &S::paymentState), json::key("isInstantPayment", &S::isInstantPayment),
        json::key("paymentId", &S::paymentId), json::key("orderId", &S::orderId));
};

} // namespace hvk
