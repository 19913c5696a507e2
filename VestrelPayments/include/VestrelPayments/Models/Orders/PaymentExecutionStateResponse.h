#pragma once
// Whether an instant payment is still being executed, with the server's notes. Decoded only.
#include "VestrelCore/Models/AdditionalInfo.h"
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <optional>
#include <vector>

namespace hvk {

struct PaymentExecutionStateResponse {
    std::optional<std::vector<AdditionalInfo>> additionalInfo;
    bool isExecutionPending = false;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &PaymentExecutionStateResponse::additionalInfo),
                   json::key("isExecutionPending", &PaymentExecutionStateResponse::isExecutionPending));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::PaymentExecutionStateResponse>
    : hvk::payments_coding::FieldOrderDecoding<hvk::PaymentExecutionStateResponse> {};
