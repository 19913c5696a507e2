#pragma once
// `PaymentSummary`: one payment in the pending, cancelled and to-authorise lists, decoded only.
// Two summaries are equal, and hash alike, when their payment ids and their order ids are.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Hasher.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Lists/PaymentSummaryProtocol.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct PaymentSummary {
    std::optional<Amount> amount;
    std::optional<std::vector<std::string>> beneficiaryAddress; // address lines
    std::optional<std::string> creatorContractId;
    std::string debitAccountId;
    std::optional<Date> executionDate;
    std::string orderId;
    std::string paymentId;
    PaymentState paymentState;
    std::optional<Amount> sumPayments; // total of the order's payments
    std::optional<std::string> approvedById;
    std::optional<std::string> approvedByName;
    std::optional<std::string> creatorId;
    std::optional<std::string> creatorName;
    std::optional<std::string> debitAccountFormatted;
    std::optional<std::string> debitAccountDescription;
    std::optional<std::string> paymentFileId;
    std::optional<bool> isInstantPayment; // absent is neither true nor false

    std::optional<Date> groupingDate() const { return executionDate; }
    std::string rowId() const { return paymentRowId(paymentId, orderId); }
    PaymentRowKey rowKey() const { return paymentRowKey(paymentId, orderId); }
    std::string executionMonthTitle() const { return paymentExecutionMonthTitle(executionDate); }

    friend bool operator==(const PaymentSummary& a, const PaymentSummary& b) {
        return a.paymentId == b.paymentId && a.orderId == b.orderId;
    }

    static constexpr auto codingKeys = json::keys(
        json::key("amount", &PaymentSummary::amount),
        json::key("beneficiaryAddress", &PaymentSummary::beneficiaryAddress),
        json::key("creatorContractId", &PaymentSummary::creatorContractId),
        json::key("debitAccountId", &PaymentSummary::debitAccountId),
        json::key("executionDate", &PaymentSummary::executionDate),
        json::key("orderId", &PaymentSummary::orderId), json::key("paymentId", &PaymentSummary::paymentId),
        json::key("paymentState", &PaymentSummary::paymentState),
        json::key("sumPayments", &PaymentSummary::sumPayments),
        json::key("approvedById", &PaymentSummary::approvedById),
        json::key("approvedByName", &PaymentSummary::approvedByName),
        json::key("creatorId", &PaymentSummary::creatorId),
        json::key("creatorName", &PaymentSummary::creatorName),
        json::key("debitAccountFormatted", &PaymentSummary::debitAccountFormatted),
        json::key("debitAccountDescription", &PaymentSummary::debitAccountDescription),
        json::key("paymentFileId", &PaymentSummary::paymentFileId),
        json::key("isInstantPayment", &PaymentSummary::isInstantPayment));
};

} // namespace hvk

template <> struct std::hash<hvk::PaymentSummary> {
    std::size_t operator()(const hvk::PaymentSummary& summary) const noexcept {
        return hvk::Hasher().combine(summary.paymentId).combine(summary.orderId).finalize();
    }
};

template <>
struct hvk::json::Coding<hvk::PaymentSummary>
    : hvk::payments_coding::FieldOrderDecoding<hvk::PaymentSummary> {};

static_assert(hvk::PaymentSummaryProtocol<hvk::PaymentSummary>);
