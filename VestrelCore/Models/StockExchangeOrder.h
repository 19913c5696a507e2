/*
 * Maps the order list of the back-end to plain structs and back through their codingKeys tables. A
 * StockExchangeOrdersResponse holds the orders, and an order nests its limit type, depositary and
 * trading place. The derived methods are const and compute their result from the stored fields on
 * request, so nothing has to be refreshed after a field changes.
 */
#pragma once
// The customer's stock-exchange orders as the trading back-end lists them, with the values the
// order list derives: month title, sign of the money flow, signed amount and quantity text.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/CalculationType.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/SanityValue.h"
#include "VestrelCore/Models/ValueSign.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

// Defined ahead of StockExchangeOrder because std::optional needs the complete type; the same
// holds for OrderTradingPlace.
struct Depositary {
    std::string name;
    std::optional<std::string> id;

    static constexpr auto codingKeys =
        json::keys(json::key("name", &Depositary::name), json::key("id", &Depositary::id));
};

struct OrderTradingPlace {
    std::optional<Decimal> rate;
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> tradingCurrency;
    // The initializer gives a record built in code a defined value; an enum member without one
    // would be left indeterminate.
    SanityValue sanityValue = SanityValue::dataComplete;

    static constexpr auto codingKeys =
        json::keys(json::key("rate", &OrderTradingPlace::rate), json::key("id", &OrderTradingPlace::id),
                   json::key("name", &OrderTradingPlace::name),
                   json::key("tradingCurrency", &OrderTradingPlace::tradingCurrency),
                   json::key("sanityValue", &OrderTradingPlace::sanityValue));
};

struct StockExchangeOrder {
    /// The limit type of a listed order (every field optional).
    struct RateLimit {
        std::optional<std::string> id;
        std::optional<std::string> name;
        std::optional<bool> rateLimit;    // takes a limit price
        std::optional<bool> triggerLimit; // takes a trigger price

        // Compares all four fields. Two absent flags are equal, but an absent flag differs from
        // one that is false.
        friend bool operator==(const RateLimit&, const RateLimit&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("id", &RateLimit::id), json::key("name", &RateLimit::name),
                       json::key("rateLimit", &RateLimit::rateLimit),
                       json::key("triggerLimit", &RateLimit::triggerLimit));
    };

    SanityValue sanityValue = SanityValue::dataComplete;
    std::string id;
    std::optional<std::string> accountId;
    std::optional<std::string> custodyAccountId;
    std::optional<std::string> customerSegment;
    std::optional<std::string> serviceType;
    std::optional<std::string> symbol;
    std::optional<std::string> isin;
    std::optional<std::string> valorNr;
    std::optional<std::string> securityName;
    // Drives both the grouping date and the month title; without it neither has a value.
    std::optional<Date> creationDate;
    std::optional<std::string> state;
    // signedTradingAmount() adds the direction: 500 becomes -500 for a purchase. A value stored
    // with a minus would come out positive there.
    std::optional<Amount> tradingAmount; // unsigned
    std::optional<std::string> businessCase;
    // A quantity of zero is still present and yields text; only an absent one yields none.
    std::optional<Decimal> quantity;
    std::optional<std::string> kind;
    std::optional<RateLimit> limitType;
    // A decimal, unlike the member of the same name inside limitType, which is a yes-or-no flag.
    // The same goes for triggerLimit.
    std::optional<Decimal> rateLimit;
    std::optional<Decimal> triggerLimit;
    std::optional<Date> validToDate;
    std::optional<bool> cancelable;
    // When absent, valueSign() reports unsigned and signedTradingAmount() leaves the amount as it
    // is.
    std::optional<OrderKind> orderKind;
    std::optional<Depositary> depositary;
    std::optional<std::string> securityId;
    std::optional<CalculationType> calculationType;
    std::optional<std::string> quantityKind;
    std::optional<std::string> securityCurrency;
    std::optional<Decimal> denomination;
    std::optional<OrderTradingPlace> tradingPlace;

    // Returns the date that creationMonthTitle() formats, so a group and its title rest on the
    // same value. Orders without a creation date have no group date, and callers must handle that
    // case.
    std::optional<Date> groupingDate() const { return creationDate; }

    /// The month name alone for an order of the year of `now`, otherwise month and year; none
    /// without a creation date.
    std::optional<std::string> creationMonthTitle(Date now = Date::now()) const;
    /// A sale brings money in, a purchase pays it out.
    ValueSign valueSign() const;
    /// Negated for a purchase, unchanged otherwise.
    std::optional<Amount> signedTradingAmount() const;
    /// Plain text with "." and no grouping, whatever the locale.
    std::optional<std::string> quantityText() const;

    using O = StockExchangeOrder;
    // The table has to follow the fields, since its initializer can name only members already
    // declared. A new field needs its own entry here to take part in the JSON mapping, and the
    // quoted text must match the key in the JSON.
    static constexpr auto codingKeys = json::keys(
        json::key("sanityValue", &O::sanityValue), json::key("id", &O::id),
        json::key("accountId", &O::accountId), json::key("custodyAccountId", &O::custodyAccountId),
        json::key("customerSegment", &O::customerSegment), json::key("serviceType", &O::serviceType),
        json::key("symbol", &O::symbol), json::key("isin", &O::isin), json::key("valorNr", &O::valorNr),
        json::key("securityName", &O::securityName), json::key("creationDate", &O::creationDate),
        json::key("state", &O::state), json::key("tradingAmount", &O::tradingAmount),
        json::key("businessCase", &O::businessCase), json::key("quantity", &O::quantity),
        json::key("kind", &O::kind), json::key("limitType", &O::limitType),
        json::key("rateLimit", &O::rateLimit), json::key("triggerLimit", &O::triggerLimit),
        json::key("validToDate", &O::validToDate), json::key("cancelable", &O::cancelable),
        json::key("orderKind", &O::orderKind), json::key("depositary", &O::depositary),
        json::key("securityId", &O::securityId), json::key("calculationType", &O::calculationType),
        json::key("quantityKind", &O::quantityKind), json::key("securityCurrency", &O::securityCurrency),
        json::key("denomination", &O::denomination), json::key("tradingPlace", &O::tradingPlace));
};

struct StockExchangeOrdersResponse {
    // Keeps the orders in a plain list; grouping by month is left to the user of the list, through
    // groupingDate().
    std::vector<StockExchangeOrder> orders;

    static constexpr auto codingKeys = json::keys(json::key("orders", &StockExchangeOrdersResponse::orders));
};

} // namespace hvk
