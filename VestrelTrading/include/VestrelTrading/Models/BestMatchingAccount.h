#pragma once
// The question which cash account suits an order of a security in a custody account, and the
// back-end's answer.
#include "VestrelCore/Models/OrderKind.h"
#include "json/CodingKeys.h"

#include <string>

namespace hvk {

struct BestMatchingAccountRequest {
    std::string securityId;
    std::string tradingCurrency;
    std::string custodyId;
    OrderKind orderKind = OrderKind::buy;

    friend bool operator==(const BestMatchingAccountRequest&, const BestMatchingAccountRequest&) = default;

    using R = BestMatchingAccountRequest;
    static constexpr auto codingKeys =
        json::keys(json::key("securityId", &R::securityId), json::key("tradingCurrency", &R::tradingCurrency),
                   json::key("custodyId", &R::custodyId), json::key("orderKind", &R::orderKind));
};

/// Decoded only.
struct BestMatchingAccountResponse {
    std::string accountId;

    static constexpr auto codingKeys =
        json::keys(json::key("accountId", &BestMatchingAccountResponse::accountId));
};

} // namespace hvk
