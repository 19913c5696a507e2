/*
 * Checks how stock exchange orders are decoded, written back, signed, titled and grouped by month.
 * Most tests build an order from the two required fields plus a JSON fragment, then ask the model
 * for derived values such as the signed amount or the quantity text. Results that depend on the
 * currency table, locale or time zone are fixed by scope objects declared at the start of the
 * test, which must stay alive while the model is used.
 */
#include "VestrelCore/Models/DateGroupable.h"
#include "VestrelCore/Models/StockExchangeOrder.h"

#include "ModelsTestSupport.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::TimeZoneScope;
using fixtures::at;

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::encoded;
using fixtures::LocaleScope;

// Builds the smallest valid order and appends the given members, written without a leading comma.
// For example, "quantity": 12 follows the id after a comma, while an empty text leaves the two
// required members alone.
StockExchangeOrder order(const std::string& extra) {
    return decoded<StockExchangeOrder>(R"({"sanityValue": "DATA_COMPLETE", "id": "O-1")" +
                                       (extra.empty() ? "" : ", " + extra) + "}");
}

TEST(StockExchangeOrder, OnlySanityValueAndIdAreRequired) {
    const auto o = order("");
    EXPECT_EQ(o.id, "O-1");
    EXPECT_EQ(o.sanityValue, SanityValue::dataComplete);
    EXPECT_FALSE(o.cancelable.has_value());
    EXPECT_FALSE(o.creationDate.has_value());
    EXPECT_FALSE(o.tradingAmount.has_value());
    EXPECT_FALSE(o.orderKind.has_value());
    EXPECT_FALSE(o.tradingPlace.has_value());
    EXPECT_EQ(encoded(o), R"({"sanityValue":"DATA_COMPLETE","id":"O-1"})");
    // Without an order kind there is no sign, and each derived value is empty when its source
    // field is absent, not zero or an empty text.
    EXPECT_EQ(o.valueSign(), ValueSign::unsigned_);
    EXPECT_EQ(o.signedTradingAmount(), std::nullopt);
    EXPECT_EQ(o.quantityText(), std::nullopt);
    EXPECT_EQ(o.creationMonthTitle(), std::nullopt);
}

TEST(StockExchangeOrder, DecodesAFullOrderAndRoundTrips) {
    // Gives CHF two fraction digits, on which the rounded trading amount checked below depends.
    CurrencyTableScope table({{"CHF", 2}});
    const auto response = decoded<StockExchangeOrdersResponse>(R"({"orders": [{
        "sanityValue": "OPTIONAL_DATA_MISSING", "id": "O-9", "accountId": "A", "custodyAccountId": "C",
        "customerSegment": "RETAIL", "serviceType": "EXEC", "symbol": "ALP", "isin": "CH0000000001",
        "valorNr": "1234567", "securityName": "Alpha", "creationDate": "2024-03-05T10:15:00.250Z",
        "state": "OPEN", "tradingAmount": {"value": 1000.005, "currency": "CHF"}, "businessCase": "B",
        "quantity": 12.5000, "kind": "LIMIT", "limitType": {"id": "L", "name": "Limit", "rateLimit": true},
        "rateLimit": 80.125, "triggerLimit": 79.5, "validToDate": "2024-06-30", "cancelable": false,
        "orderKind": "SELL", "depositary": {"name": "Central Depository"}, "securityId": "SEC",
        "calculationType": "QUANTITY", "quantityKind": "UNITS", "securityCurrency": "CHF",
        "denomination": 1, "tradingPlace": {"rate": 80.1, "name": "Main Exchange", "sanityValue": "DATA_COMPLETE"}}]})");
    ASSERT_EQ(response.orders.size(), 1u);
    const auto& o = response.orders[0];
    EXPECT_EQ(o.sanityValue, SanityValue::optionalDataMissing);
    // The fraction .250 must survive decoding, so the expected date is a whole second plus 0.25.
    EXPECT_EQ(o.creationDate, at("2024-03-05T10:15:00Z").addingTimeInterval(0.25));
    // A date without a time is read as midnight UTC.
    EXPECT_EQ(o.validToDate, at("2024-06-30T00:00:00Z"));
    // 1000.005 becomes 1000.01 at two digits: the half goes up here, where rounding half to even
    // would give 1000.00.
    EXPECT_EQ(o.tradingAmount, Amount(Decimal::parse("1000.01").value(), "CHF"));
    // The trailing zeros of 12.5000 are kept, so the quantity has to stay a decimal from the JSON
    // text on; a double would lose them.
    EXPECT_EQ(o.quantityText(), std::optional<std::string>("12.5000"));
    EXPECT_EQ(o.rateLimit->description(), "80.125");
    // The fourth member has no counterpart in the JSON and stays empty, so a partly filled limit
    // type is accepted.
    EXPECT_EQ(o.limitType, (StockExchangeOrder::RateLimit{"L", "Limit", true, std::nullopt}));
    EXPECT_EQ(o.cancelable, std::optional<bool>(false));
    EXPECT_EQ(o.orderKind, OrderKind::sell);
    EXPECT_EQ(o.depositary->name, "Central Depository");
    EXPECT_FALSE(o.depositary->id.has_value());
    EXPECT_EQ(o.calculationType, CalculationType::QUANTITY);
    EXPECT_EQ(o.tradingPlace->rate->description(), "80.1");
    EXPECT_EQ(o.groupingDate(), o.creationDate);

    // Compares the second encoding with the first and not with the input, because the amount has
    // been rounded by then and the input's spacing is not kept.
    const std::string json = encoded(response);
    EXPECT_EQ(encoded(decoded<StockExchangeOrdersResponse>(json)), json);
}

TEST(StockExchangeOrder, FailingFieldsFailTheOrderAndTheList) {
    // One bad optional field is enough to fail the whole order; it is not dropped silently. Enum
    // texts are case sensitive ("buy" and "Sell" fail), and nested objects have required members
    // of their own, such as the currency of an amount or the name of a depositary.
    const char* failingExtras[] = {
        R"("orderKind": "buy")",
        R"("orderKind": "Sell")",
        R"("calculationType": "UNITS")",
        R"("tradingPlace": {"name": "Main Exchange"})",
        R"("depositary": {"id": "D"})",
        R"("creationDate": "05.03.2024")",
        R"("quantity": "12")",
        R"("cancelable": "no")",
        R"("tradingAmount": {"value": 1})",
        R"("limitType": {"rateLimit": "yes"})",
    };
    for (const char* extra : failingExtras)
        EXPECT_THROW(order(extra), DecodingError) << extra;
    // The two required fields fail when absent, when null and, for sanityValue, when the text is
    // unknown.
    for (const char* json :
         {R"({"sanityValue": "DATA_COMPLETE"})", R"({"sanityValue": "DATA_COMPLETE", "id": null})",
          R"({"id": "O"})", R"({"sanityValue": "NOPE", "id": "O"})"})
        EXPECT_THROW(decoded<StockExchangeOrder>(json), DecodingError) << json;
    // The first order is valid, but the second has no id, and the list throws instead of returning
    // the one good order. A missing orders key throws as well and is not read as an empty list.
    EXPECT_THROW(
        decoded<StockExchangeOrdersResponse>(
            R"({"orders": [{"sanityValue": "DATA_COMPLETE", "id": "A"}, {"sanityValue": "DATA_COMPLETE"}]})"),
        DecodingError);
    EXPECT_THROW(decoded<StockExchangeOrdersResponse>("{}"), DecodingError);
}

// A purchase takes money from the account and so counts as negative, a sale as positive. Without a
// kind the amount is passed through unsigned.
TEST(StockExchangeOrder, SignFollowsTheOrderKind) {
    CurrencyTableScope table({{"CHF", 2}});
    struct Case {
        const char* kind; // nullptr: none
        ValueSign sign;
        const char* signedValue;
    };
    const Case cases[] = {
        {"BUY", ValueSign::negative, "-1000.00"},
        {"SELL", ValueSign::positive, "1000.00"},
        {nullptr, ValueSign::unsigned_, "1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind ? c.kind : "none");
        std::string extra = R"("tradingAmount": {"value": 1000.00, "currency": "CHF"})";
        if (c.kind)
            extra += std::string(R"(, "orderKind": ")") + c.kind + "\"";
        const auto o = order(extra);
        EXPECT_EQ(o.valueSign(), c.sign);
        ASSERT_TRUE(o.signedTradingAmount().has_value());
        // Compares the text and not the number, so the two fraction digits must survive the change
        // of sign: 1000.00 becomes -1000.00 for BUY.
        EXPECT_EQ(o.signedTradingAmount()->value.description(), c.signedValue);
        EXPECT_EQ(o.signedTradingAmount()->currency, "CHF");
        // The stored amount stays unsigned.
        EXPECT_EQ(o.tradingAmount->value.description(), "1000.00");
        // The same kind without an amount: a sign alone must not produce a signed amount.
        const auto withoutAmount = order(c.kind ? std::string(R"("orderKind": ")") + c.kind + "\"" : "");
        EXPECT_EQ(withoutAmount.signedTradingAmount(), std::nullopt);
    }
}

TEST(StockExchangeOrder, QuantityTextIgnoresTheLocale) {
    // This locale groups thousands when formatting for display, so 1000000 coming back without
    // separators shows that the text does not go through locale formatting.
    LocaleScope locale("de_CH");
    const std::pair<const char*, const char*> cases[] = {
        {"12345.5", "12345.5"}, {"0.001", "0.001"}, {"-3", "-3"}, {"1000000", "1000000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(order(std::string(R"("quantity": )") + number).quantityText(),
                  std::optional<std::string>(text))
            << number;
}

TEST(StockExchangeOrder, MonthTitleCarriesTheYearOnlyForOtherYears) {
    LocaleScope locale("en_US");
    TimeZoneScope zone("Europe/Zurich");
    // A fixed current date passed to creationMonthTitle keeps the expected titles independent of
    // the day the test runs.
    const Date now = at("2024-08-20T12:00:00Z");
    struct Case {
        const char* created;
        const char* title;
    };
    // The year is left out only when it equals that of now, 2024. It is shown for earlier and
    // later years alike, as in "March 2023" and "January 2025".
    const Case cases[] = {
        {"2024-03-05T10:00:00Z", "March"},
        {"2023-03-05T10:00:00Z", "March 2023"},
        {"2025-01-02T10:00:00Z", "January 2025"},
        // Already 1 January 2024 in Zurich: the current year, so no year.
        {"2023-12-31T23:30:00Z", "January"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.created);
        EXPECT_EQ(order(std::string(R"("creationDate": ")") + c.created + "\"").creationMonthTitle(now),
                  std::optional<std::string>(c.title));
    }
}

TEST(StockExchangeOrder, OrdersGroupByCreationMonthLatestFirst) {
    // Month borders depend on the time zone, and two of the dates lie at midnight UTC on the
    // second of a month.
    TimeZoneScope zone("UTC");
    const auto response = decoded<StockExchangeOrdersResponse>(R"({"orders": [
        {"sanityValue": "DATA_COMPLETE", "id": "mar", "creationDate": "2024-03-02T00:00:00Z"},
        {"sanityValue": "DATA_COMPLETE", "id": "undated"},
        {"sanityValue": "DATA_COMPLETE", "id": "may", "creationDate": "2024-05-02T00:00:00Z"},
        {"sanityValue": "DATA_COMPLETE", "id": "mar2", "creationDate": "2024-03-20T00:00:00Z"}]})");
    const auto groups = groupedByMonth(response.orders, SortingOrder::descending);
    std::vector<std::vector<std::string>> ids;
    for (const auto& group : groups) {
        ids.emplace_back();
        for (const auto& o : group)
            ids.back().push_back(o.id);
    }
    // Descending order applies to the months, not to the orders within one: mar (2 March) stays
    // before mar2 (20 March), as in the response. The order without a date forms its own group at
    // the end.
    EXPECT_EQ(ids, (std::vector<std::vector<std::string>>{{"may"}, {"mar", "mar2"}, {"undated"}}));
}

} // namespace
} // namespace hvk
