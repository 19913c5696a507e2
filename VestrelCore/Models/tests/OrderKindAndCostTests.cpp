/*
 * Checks the order kind, the transaction costs of an order and the percent text. The first two are
 * about decoding: exact raw values, required fields, amounts rounded by the currency table, and
 * encoding back to the same JSON. Percent is about formatting, which reads the locale when the
 * text is made and not when the value is built. Scopes for the currency table and the locale
 * surround the code that depends on them.
 */
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/OrderTransactionCost.h"
#include "VestrelCore/Models/Percent.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::encoded;
using fixtures::LocaleScope;

// Carries an OrderKind as an object member, so the enum is tested through a key as well as on its
// own.
struct WithKind {
    OrderKind orderKind = OrderKind::buy;
    static constexpr auto codingKeys = json::keys(json::key("orderKind", &WithKind::orderKind));
};

TEST(OrderKind, OnlyTheExactUpperCaseTexts) {
    EXPECT_EQ(decoded<WithKind>(R"({"orderKind": "BUY"})").orderKind, OrderKind::buy);
    EXPECT_EQ(decoded<WithKind>(R"({"orderKind": "SELL"})").orderKind, OrderKind::sell);
    EXPECT_EQ(encoded(WithKind{OrderKind::sell}), R"({"orderKind":"SELL"})");
    EXPECT_EQ(encoded(OrderKind::buy), R"("BUY")");
    // Includes a wrong case, a trailing space and an unlisted word. Each must give nullopt in the
    // raw lookup and dataCorrupted when decoded as a field.
    for (const char* text : {"buy", "Sell", "", "BUY ", "HOLD"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::enumFromRawValue<OrderKind>(text), std::nullopt);
        try {
            decoded<WithKind>(std::string(R"({"orderKind": ")") + text + "\"}");
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        }
    }
}

TEST(OrderTransactionCost, DecodesRoundedAmountsAndRoundTrips) {
    // The decimals decide the rounding during decoding: 12.345 CHF becomes 12.35 with two places,
    // and 150.5 JPY becomes 151 with none.
    CurrencyTableScope table({{"CHF", 2}, {"JPY", 0}});
    const auto costs = decoded<std::vector<OrderTransactionCost>>(
        R"([{"id": "C1", "description": "Brokerage", "costAmount": {"value": 12.345, "currency": "CHF"}},
            {"id": "C2", "description": "Stamp duty", "costAmount": {"value": 150.5, "currency": "JPY"}}])");
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0],
              (OrderTransactionCost{"C1", "Brokerage", Amount(Decimal::parse("12.35").value(), "CHF")}));
    EXPECT_EQ(costs[1].costAmount.value.description(), "151");
    EXPECT_EQ(encoded(costs[0]),
              R"({"id":"C1","description":"Brokerage","costAmount":{"value":12.35,"currency":"CHF"}})");
    EXPECT_EQ(decoded<OrderTransactionCost>(encoded(costs[1])), costs[1]);
}

TEST(OrderTransactionCost, EveryFieldIsRequiredAndAFailingCostFailsTheList) {
    const char* failing[] = {
        R"({"description": "d", "costAmount": {"value": 1, "currency": "CHF"}})",
        R"({"id": "C", "costAmount": {"value": 1, "currency": "CHF"}})",
        R"({"id": "C", "description": "d"})",
        R"({"id": "C", "description": null, "costAmount": {"value": 1, "currency": "CHF"}})",
        R"({"id": "C", "description": "d", "costAmount": {"value": 1}})",
        R"({"id": "C", "description": "d", "costAmount": {"value": "1", "currency": "CHF"}})",
        R"({"id": 1, "description": "d", "costAmount": {"value": 1, "currency": "CHF"}})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<OrderTransactionCost>(json), DecodingError) << json;
    // The first cost is complete, but the second has only an id. The list fails as a whole and
    // does not return the one good entry.
    EXPECT_THROW(
        decoded<std::vector<OrderTransactionCost>>(
            R"([{"id": "C", "description": "d", "costAmount": {"value": 1, "currency": "CHF"}}, {"id": "D"}])"),
        DecodingError);
}

TEST(OrderTransactionCost, UniqueKeyJoinsIdDescriptionAndAmountText) {
    LocaleScope locale("en_US");
    const OrderTransactionCost a{"C1", "Fee", Amount(Decimal::parse("10").value(), "CHF")};
    const OrderTransactionCost b{"C1", "Fee", Amount(Decimal::parse("11").value(), "CHF")};
    // The parts are joined without a separator. The amount's text belongs to the key, so two costs
    // that differ only in the amount, 10 and 11 here, get different keys.
    EXPECT_EQ(uniqueKey(a), "C1Fee" + a.costAmount.description());
    EXPECT_FALSE(a.costAmount.description().empty());
    EXPECT_NE(uniqueKey(a), uniqueKey(b));
    EXPECT_NE(a, b);
}

TEST(Percent, ShowsTheValueInPercentCutTowardZero) {
    LocaleScope locale("en_US");
    struct Case {
        const char* value;
        int minimumDecimalPlaces;
        const char* text;
    };
    // The value is already in percent and is not multiplied by 100. Zeros are added up to the
    // minimum number of places, and digits beyond the tenth place are dropped, not rounded:
    // 0.12345678919 ends in 891, where rounding would give 892, and 0.99999999999 does not become
    // 1.
    const Case cases[] = {
        {"12.5", 2, "12.50%"},
        {"12.345", 2, "12.345%"},
        {"0.12345678919", 2, "0.1234567891%"},
        {"0.99999999999", 1, "0.9999999999%"},
        {"0", 1, "0.0%"},
        {"-3.75", 1, "-3.75%"},
        {"7", 0, "7%"},
        {"100", 2, "100.00%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Percent(Decimal::parse(c.value).value(), c.minimumDecimalPlaces).description(), c.text);
    }
}

TEST(Percent, FollowsTheLocaleAndCopiesShareTheFormatter) {
    const Percent percent(Decimal::parse("1234.5").value(), 2);
    const Percent copy = percent;
    // The copy holds the same formatter as the original, so the differing texts below come from
    // the current locale alone.
    EXPECT_EQ(copy.formatter, percent.formatter);
    std::string english;
    {
        // The inner block ends this scope before the next one starts. If it lived longer, its
        // destructor would clear the de_CH locale set below.
        LocaleScope locale("en_US");
        english = percent.description();
    }
    LocaleScope locale("de_CH");
    const std::string swiss = copy.description();
    EXPECT_EQ(english, "1,234.50%");
    EXPECT_EQ(swiss, "1\u2019234.50%"); // Swiss grouping, set only after the copy was made
}

} // namespace
} // namespace hvk
