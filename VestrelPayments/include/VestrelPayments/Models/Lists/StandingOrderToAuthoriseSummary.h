#pragma once
// `StandingOrderToAuthoriseSummary`: one standing order in the to-authorise list, a flat row with
// the standing order's frequency as the server words it. Decoded only; no equality.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Lists/PaymentSummaryProtocol.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct StandingOrderToAuthoriseSummary {
    std::optional<Amount> amount;
    std::optional<std::vector<std::string>> beneficiaryAddress;
    std::optional<std::string> creatorContractId;
    std::optional<Date> executionDate;
    std::string orderId;
    std::string paymentId;
    std::string debitAccountId;
    PaymentState paymentState;
    std::optional<std::string> approvedById;
    std::optional<std::string> approvedByName;
    std::optional<std::string> creatorId;
    std::optional<std::string> creatorName;
    std::optional<std::string> debitAccountFormatted;
    std::optional<std::string> debitAccountDescription;
    std::optional<std::string> paymentFileId;
    std::optional<std::string> eventFrequency;
    std::optional<bool> isInstantPayment;

    std::optional<Date> groupingDate() const { return executionDate; }
    std::string rowId() const { return paymentRowId(paymentId, orderId); }
    PaymentRowKey rowKey() const { return paymentRowKey(paymentId, orderId); }
    std::string executionMonthTitle() const { return paymentExecutionMonthTitle(executionDate); }

    using S = StandingOrderToAuthoriseSummary;
    static constexpr auto codingKeys = json::keys(
        json::key("amount", &S::amount), json::key("beneficiaryAddress", &S::beneficiaryAddress),
        json::key("creatorContractId", &S::creatorContractId), json::key("executionDate", &S::executionDate),
        json::key("orderId", &S::orderId), json::key("paymentId", &S::paymentId),
        json::key("debitAccountId", &S::debitAccountId), json::key("paymentState", &S::paymentState),
        json::key("approvedById", &S::approvedById), json::key("approvedByName", &S::approvedByName),
        json::key("creatorId", &S::creatorId), json::key("creatorName", &S::creatorName),
        json::key("debitAccountFormatted", &S::debitAccountFormatted),
        json::key("debitAccountDescription", &S::debitAccountDescription),
        json::key("paymentFileId", &S::paymentFileId), json::key("eventFrequency", &S::eventFrequency),
        json::key("isInstantPayment", &S::isInstantPayment));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::StandingOrderToAuthoriseSummary>
    : hvk::payments_coding::FieldOrderDecoding<hvk::StandingOrderToAuthoriseSummary> {};

static_assert(hvk::PaymentSummaryProtocol<hvk::StandingOrderToAuthoriseSummary>);
