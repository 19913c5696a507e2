/*
 * Describes a position as a tree of plain structs that a JSON mapping can fill. Each struct pairs
 * its JSON names with its members in a `codingKeys` table, and `Position` nests the other structs,
 * so mapping one position reaches through all of them. An optional member marks a value that may
 * be missing, at the level of a whole section as well as of a single figure. Equality is
 * memberwise throughout, so comparing two positions compares the entire tree.
 */
#pragma once
// One position of a custody account: the security held, the size of the holding, its value,
// cost and performance, and the current rate at the trading place. Data only; every reader
// derives its display values itself.
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/CalculationType.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

// Once this section is present both prices are too; only `change` still needs its own check.
struct Acquisition {
    std::optional<double> change;
    Amount priceBrutto;
    Amount priceNet;

    // Compares exactly, with no tolerance for `change`: 0.1 + 0.2 and 0.3 count as different, and
    // a NaN makes an object unequal even to itself.
    friend bool operator==(const Acquisition&, const Acquisition&) = default;

    // A new member needs an entry here as well; without one it would take part in equality but not
    // in the JSON mapping.
    static constexpr auto codingKeys = json::keys(json::key("change", &Acquisition::change),
                                                  json::key("priceBrutto", &Acquisition::priceBrutto),
                                                  json::key("priceNet", &Acquisition::priceNet));
};

// The two amounts come together or not at all: a missing cost is expressed by the empty
// `Position::cost`.
struct Cost {
    Amount costValue;
    Amount costValuePortfolioCurrency;

    friend bool operator==(const Cost&, const Cost&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("costValue", &Cost::costValue),
                   json::key("costValuePortfolioCurrency", &Cost::costValuePortfolioCurrency));
};

// The date is mandatory but the rate is not, so a present object does not prove that there is a
// rate to convert with.
struct ExchangeRateData {
    std::optional<double> exchangeRate;
    Date exchangeRateDate;

    friend bool operator==(const ExchangeRateData&, const ExchangeRateData&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("exchangeRate", &ExchangeRateData::exchangeRate),
                   json::key("exchangeRateDate", &ExchangeRateData::exchangeRateDate));
};

// Both amounts may be missing, so readers have to check twice: first `Position::positionValue`,
// then the amount inside it. A present object without amounts is not equal to an absent one.
struct PositionValue {
    std::optional<Amount> value; // in the trading currency
    std::optional<Amount> valueIncludingAccruedInterest;

    friend bool operator==(const PositionValue&, const PositionValue&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("value", &PositionValue::value),
                   json::key("valueIncludingAccruedInterest", &PositionValue::valueIncludingAccruedInterest));
};

// The amount can stand without a percentage, so a reader showing both must handle an empty
// percentage by itself.
struct Performance {
    Amount performanceAmount;
    std::optional<Decimal> performanceInPercent;

    friend bool operator==(const Performance&, const Performance&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("performanceAmount", &Performance::performanceAmount),
                   json::key("performanceInPercent", &Performance::performanceInPercent));
};

// The text members are not optional, so a text without content can only show up as an empty
// string, not as an absent value.
struct Security {
    std::string id;
    std::string domicileCurrency;
    std::string isin;
    std::string business;
    std::string defaultTradingCurrencyId;
    std::string description;
    std::string numberOfTheSecurity;
    std::string ratingImageName;
    std::string shortDescription; // the position's display name
    std::string kindOfTheAsset;
    /// PERCENT: the rate is a percentage and the stock a nominal amount; otherwise a price and a number.
    CalculationType calculationType{};
    std::optional<std::string> symbol;
    // Absent reads like false here, as with `value_or(false)`.
    std::optional<bool> hasBibDocument; // only true means a key-information document exists
    std::optional<bool> isBibRelevant;
    // Absent reads like true, the reverse of `hasBibDocument`: `value_or(false)` would block
    // trading for a security that merely lacks the flag.
    std::optional<bool> tradingAllowed; // only false means not tradable
    std::optional<std::int64_t> kindIdOfTheAsset;

    friend bool operator==(const Security&, const Security&) = default;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &Security::id), json::key("domicileCurrency", &Security::domicileCurrency),
        json::key("isin", &Security::isin), json::key("business", &Security::business),
        json::key("defaultTradingCurrencyId", &Security::defaultTradingCurrencyId),
        json::key("description", &Security::description),
        json::key("numberOfTheSecurity", &Security::numberOfTheSecurity),
        json::key("ratingImageName", &Security::ratingImageName),
        json::key("shortDescription", &Security::shortDescription),
        json::key("kindOfTheAsset", &Security::kindOfTheAsset),
        json::key("calculationType", &Security::calculationType), json::key("symbol", &Security::symbol),
        json::key("hasBibDocument", &Security::hasBibDocument),
        json::key("isBibRelevant", &Security::isBibRelevant),
        json::key("tradingAllowed", &Security::tradingAllowed),
        json::key("kindIdOfTheAsset", &Security::kindIdOfTheAsset));
};

/// Every field optional, but the object itself is required in a position.
struct AccountTradingPlace {
    // Cannot be interpreted alone: the unit follows from `Security::calculationType`, which sits
    // in a sibling member of `Position`.
    std::optional<Decimal> rate; // a percentage for PERCENT securities, else a price in tradingCurrency
    std::optional<Date> rateDateTime;
    std::optional<std::string> tradingCurrency;
    std::optional<std::string> valorDataProviderUrl;

    friend bool operator==(const AccountTradingPlace&, const AccountTradingPlace&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("rate", &AccountTradingPlace::rate),
                   json::key("rateDateTime", &AccountTradingPlace::rateDateTime),
                   json::key("tradingCurrency", &AccountTradingPlace::tradingCurrency),
                   json::key("valorDataProviderUrl", &AccountTradingPlace::valorDataProviderUrl));
};

// An aggregate, so moving a member changes the meaning of positional brace initialization.
struct Position {
    std::string id;
    std::string custodyId;
    std::string investmentCurrencyId;
    std::optional<Acquisition> acquisition;
    std::optional<Cost> cost;
    std::optional<ExchangeRateData> exchangeRateData;
    std::optional<Amount> foreignExchangeProfit;
    std::optional<Amount> marketResult;
    std::optional<Performance> performance;
    std::optional<PositionValue> positionValue;
    std::optional<Amount> accruedInterest;
    // With a rate of 98.5, a PERCENT stock of 10000 is worth 10000 * 98.5 / 100 = 9850, while 10
    // units at a price of 98.5 are worth 985.
    Decimal stock; // units, or a nominal amount when the security is quoted in percent
    // A `double`, unlike the `Decimal` of `stock`, so combining the two takes a deliberate
    // conversion. As it is not optional, 0 cannot be told apart from a value that was not set.
    double scheduledStock = 0;
    Security security;
    std::optional<Decimal> priceInPercent;
    AccountTradingPlace tradingPlace;

    // Positions that differ only in a nested detail, such as `tradingPlace.rateDateTime`, are
    // unequal.
    friend bool operator==(const Position&, const Position&) = default;

    // The JSON names are string literals independent of the members, so renaming a member must
    // leave its string untouched.
    static constexpr auto codingKeys = json::keys(
        json::key("id", &Position::id), json::key("custodyId", &Position::custodyId),
        json::key("investmentCurrencyId", &Position::investmentCurrencyId),
        json::key("acquisition", &Position::acquisition), json::key("cost", &Position::cost),
        json::key("exchangeRateData", &Position::exchangeRateData),
        json::key("foreignExchangeProfit", &Position::foreignExchangeProfit),
        json::key("marketResult", &Position::marketResult), json::key("performance", &Position::performance),
        json::key("positionValue", &Position::positionValue),
        json::key("accruedInterest", &Position::accruedInterest), json::key("stock", &Position::stock),
        json::key("scheduledStock", &Position::scheduledStock), json::key("security", &Position::security),
        json::key("priceInPercent", &Position::priceInPercent),
        json::key("tradingPlace", &Position::tradingPlace));
};

} // namespace hvk
