#pragma once
// `StandingOrderSummary`: one standing order of the standing-orders list, nested as the server
// sends it: {"paymentData": a payment row, "standingOrderData": {"intervalDescription"}}. The
// lists read the row through its payment's fields, reachable under their own names; the interval
// is only reached through `standingOrderData`. Decoded only; no equality.
#include "VestrelPayments/Models/Lists/PaymentSummary.h"
#include "VestrelPayments/Models/Lists/PaymentSummaryProtocol.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <utility>

namespace hvk {

struct StandingOrderSummaryData {
    std::optional<std::string> intervalDescription;

    static constexpr auto codingKeys =
        json::keys(json::key("intervalDescription", &StandingOrderSummaryData::intervalDescription));
};

class StandingOrderSummary : private PaymentSummary {
public:
    StandingOrderSummary() = default;
    StandingOrderSummary(PaymentSummary paymentData, StandingOrderSummaryData standingOrderData)
        : PaymentSummary(std::move(paymentData))
        , standingOrderData(std::move(standingOrderData)) {}

    const PaymentSummary& paymentData() const noexcept { return *this; }

    // What the lists read of every row, answered by the payment.
    using PaymentSummary::amount;
    using PaymentSummary::approvedByName;
    using PaymentSummary::beneficiaryAddress;
    using PaymentSummary::creatorName;
    using PaymentSummary::debitAccountId;
    using PaymentSummary::executionDate;
    using PaymentSummary::executionMonthTitle;
    using PaymentSummary::groupingDate;
    using PaymentSummary::orderId;
    using PaymentSummary::paymentId;
    using PaymentSummary::paymentState;
    using PaymentSummary::rowId;
    using PaymentSummary::rowKey;

    StandingOrderSummaryData standingOrderData;
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::StandingOrderSummaryData>
    : hvk::payments_coding::FieldOrderDecoding<hvk::StandingOrderSummaryData> {};

/// Both keys required; one bad row fails the whole list.
template <> struct hvk::json::Coding<hvk::StandingOrderSummary> {
    static hvk::StandingOrderSummary decode(Reader& reader);
};

static_assert(hvk::PaymentSummaryProtocol<hvk::StandingOrderSummary>);
