#pragma once
// The server's result for one payment or standing order that was created or changed, and the
// results of approving several orders at once.
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct SubmitPaymentResponse {
    std::optional<std::string> orderId;
    std::optional<std::string> paymentId;
    PaymentState paymentState;
    std::optional<std::string> detail;
    std::optional<std::string> status;
    std::optional<std::string> title;
    std::optional<std::string> type;
    std::optional<Date> executionDate;

    static constexpr auto codingKeys = json::keys(
        json::key("orderId", &SubmitPaymentResponse::orderId),
        json::key("paymentId", &SubmitPaymentResponse::paymentId),
        json::key("paymentState", &SubmitPaymentResponse::paymentState),
        json::key("detail", &SubmitPaymentResponse::detail),
        json::key("status", &SubmitPaymentResponse::status),
        json::key("title", &SubmitPaymentResponse::title), json::key("type", &SubmitPaymentResponse::type),
        json::key("executionDate", &SubmitPaymentResponse::executionDate));
};

struct AuthorisePaymentResponse {
    std::vector<SubmitPaymentResponse> payments; // in the server's order; may be empty

    static constexpr auto codingKeys = json::keys(json::key("payments", &AuthorisePaymentResponse::payments));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::SubmitPaymentResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::SubmitPaymentResponse> {};
template <>
struct hvk::json::Coding<hvk::AuthorisePaymentResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::AuthorisePaymentResponse> {};
