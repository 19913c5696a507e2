#pragma once
// The answers of the payments list calls: each an object with one required list, which may be empty.
#include "VestrelPayments/Models/Lists/PaymentSummary.h"
#include "VestrelPayments/Models/Lists/StandingOrderSummary.h"
#include "VestrelPayments/Models/Lists/StandingOrderToAuthoriseSummary.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <vector>

namespace hvk {

/// Pending and cancelled payments.
struct PaymentsResponse {
    std::vector<PaymentSummary> payments;
    static constexpr auto codingKeys = json::keys(json::key("payments", &PaymentsResponse::payments));
};

struct PaymentsToAuthoriseResponse {
    std::vector<PaymentSummary> payments;
    static constexpr auto codingKeys =
        json::keys(json::key("payments", &PaymentsToAuthoriseResponse::payments));
};

struct StandingOrdersToAuthoriseResponse {
    std::vector<StandingOrderToAuthoriseSummary> standingOrders;
    static constexpr auto codingKeys =
        json::keys(json::key("standingOrders", &StandingOrdersToAuthoriseResponse::standingOrders));
};

struct StandingOrdersSummaryResponse {
    std::vector<StandingOrderSummary> standingOrders;
    static constexpr auto codingKeys =
        json::keys(json::key("standingOrders", &StandingOrdersSummaryResponse::standingOrders));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::PaymentsResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::PaymentsResponse> {};
template <>
struct hvk::json::Coding<hvk::PaymentsToAuthoriseResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::PaymentsToAuthoriseResponse> {};
template <>
struct hvk::json::Coding<hvk::StandingOrdersToAuthoriseResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::StandingOrdersToAuthoriseResponse> {};
template <>
struct hvk::json::Coding<hvk::StandingOrdersSummaryResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::StandingOrdersSummaryResponse> {};
