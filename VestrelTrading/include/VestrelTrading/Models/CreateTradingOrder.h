#pragma once
// The body of an order as it is sent, and the back-end's answer. Kind and calculation type travel
// as the plain raw texts the order builder writes; at most one of the three quantities is set.
// Absent optional values are left out of the body, never written as null.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Networking/OrderTransactionCost.h"
#include "VestrelCore/Networking/UserMessage.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct SecurityDetailsResponse;

/// The confirmations and accepted stock-exchange warnings of an order sent again after a refusal;
/// both lists are written even when empty.
struct CreateTradingOrderMetaData {
    std::vector<std::string> confirmations;
    std::vector<StockExchangeMessage> wrongStockExchangeMessages;

    using M = CreateTradingOrderMetaData;
    static constexpr auto codingKeys =
        json::keys(json::key("confirmations", &M::confirmations),
                   json::key("wrongStockExchangeMessages", &M::wrongStockExchangeMessages));
};

struct CreateTradingOrderRequest {
    std::string accountId;       // the cash account
    std::string calculationType; // "QUANTITY", "PERCENT" or "AMOUNT"
    std::string custodyAccountId;
    std::string limitTypeId;
    std::string orderKind; // "BUY" or "SELL"
    std::string securityId;
    std::string tradingCurrency;
    std::string tradingPlaceId;
    std::optional<std::string> custodyAccountPositionId;
    std::optional<Decimal> quantityUnits;
    std::optional<Decimal> quantityPercent;
    std::optional<Amount> quantityAmount;
    std::optional<Decimal> rateLimit;
    std::optional<Decimal> triggerLimit;
    std::optional<Date> validToDate;
    std::optional<CreateTradingOrderMetaData> meta;

    /// The order's quantity as the check and the summary show it: the amount, else the nominal
    /// value in the security's currency, else the units with their unit text; "" without any.
    std::string quantityText(const SecurityDetailsResponse& securityDetails) const;

    using R = CreateTradingOrderRequest;
    static constexpr auto codingKeys = json::keys(
        json::key("accountId", &R::accountId), json::key("calculationType", &R::calculationType),
        json::key("custodyAccountId", &R::custodyAccountId), json::key("limitTypeId", &R::limitTypeId),
        json::key("orderKind", &R::orderKind), json::key("securityId", &R::securityId),
        json::key("tradingCurrency", &R::tradingCurrency), json::key("tradingPlaceId", &R::tradingPlaceId),
        json::key("custodyAccountPositionId", &R::custodyAccountPositionId),
        json::key("quantityUnits", &R::quantityUnits), json::key("quantityPercent", &R::quantityPercent),
        json::key("quantityAmount", &R::quantityAmount), json::key("rateLimit", &R::rateLimit),
        json::key("triggerLimit", &R::triggerLimit), json::key("validToDate", &R::validToDate),
        json::key("meta", &R::meta));
};

/// Every field optional: an empty object is a valid answer.
struct CreateTradingOrderResponse {
    std::optional<std::string> id;
    std::optional<std::string> customerSegment;
    std::optional<std::string> orderIdentification;
    std::optional<std::string> serviceType;
    std::optional<std::string> state;
    std::optional<Amount> amount;
    std::optional<std::vector<OrderTransactionCost>> transactionCosts;

    using R = CreateTradingOrderResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("id", &R::id), json::key("customerSegment", &R::customerSegment),
                   json::key("orderIdentification", &R::orderIdentification),
                   json::key("serviceType", &R::serviceType), json::key("state", &R::state),
                   json::key("amount", &R::amount), json::key("transactionCosts", &R::transactionCosts));
};

} // namespace hvk
