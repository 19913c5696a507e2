/*
 * Checks the sums of IndicativeCostsSectionViewModel with two tables of cases. The first builds
 * amounts directly and covers when a sum exists at all; the second decodes costs and order amount
 * from JSON, under a fixed currency table, and covers when rounding happens. Expected values are
 * also compared as text, so the number of digits shown counts too.
 */
#include "OrderSummary/OrderSummaryTestSupport.h"
#include "VestrelTrading/CheckOrder/IndicativeCostsSectionViewModel.h"

#include "VestrelCore/Models/tests/ModelsTestSupport.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using summarytest::summaryDec;

// Takes the value as text, so that 0.1 enters as an exact decimal and not as the nearest binary
// fraction.
OrderTransactionCost cost(const char* id, const char* value, const char* currency) {
    return OrderTransactionCost{.id = id, .description = std::string("Cost ") + id,
                                .costAmount = Amount(summaryDec(value), currency)};
}

TEST(IndicativeCostsSectionViewModel, SumsAreExactAndOnlyOverTheOrdersCurrency) {
    struct Case {
        const char* name;
        std::vector<OrderTransactionCost> costs;
        std::optional<Amount> order;
        std::optional<Amount> fees;
        std::optional<Amount> debit;
    };
    // Rows with this order amount add the fees to it: 9.50 + 1.20 = 10.70, and 1000.00 + 10.70 =
    // 1010.70. One cost in a different currency code removes both sums, and the code must match in
    // letter case. Without costs there is no fees total, but the debit is still the plain order
    // amount.
    const Amount thousand(summaryDec("1000.00"), "CHF");
    const Case cases[] = {
        {"two costs in francs", {cost("1", "9.50", "CHF"), cost("2", "1.20", "CHF")}, thousand,
         Amount(summaryDec("10.70"), "CHF"), Amount(summaryDec("1010.70"), "CHF")},
        // 0.1 + 0.2 is not 0.3 in binary floating point.
        {"exact", {cost("1", "0.1", "CHF"), cost("2", "0.2", "CHF")}, Amount(Decimal(0), "CHF"),
         Amount(summaryDec("0.3"), "CHF"), Amount(summaryDec("0.3"), "CHF")},
        {"one cost in euros", {cost("1", "9.50", "CHF"), cost("2", "1.20", "EUR")}, thousand, std::nullopt,
         std::nullopt},
        {"letter case differs", {cost("1", "9.50", "chf")}, thousand, std::nullopt, std::nullopt},
        {"no order amount", {cost("1", "9.50", "CHF")}, std::nullopt, std::nullopt, std::nullopt},
        {"no costs", {}, thousand, std::nullopt, thousand},
    };
    for (const auto& c : cases) {
        const IndicativeCostsSectionViewModel model(c.costs, c.order);
        EXPECT_EQ(model.totalFees(), c.fees) << c.name;
        EXPECT_EQ(model.debitAmount(), c.debit) << c.name;
        if (c.fees)
            EXPECT_EQ(model.totalFees()->value.description(), c.fees->value.description()) << c.name;
        // The list of single fees starts collapsed whatever the costs are.
        EXPECT_FALSE(model.showAllFees.value()) << c.name;
    }
}

/// The cost items as the back-end lists them, one for each `costAmount` JSON object.
std::string costItems(const std::vector<std::string>& amounts) {
    // Ids count from 1 and the amounts go in unescaped, so each must be a complete JSON object. An
    // empty vector gives `[]`.
    std::string json = "[";
    for (std::size_t i = 0; i < amounts.size(); ++i)
        json += std::string(i ? ", " : "") + R"({"id": ")" + std::to_string(i + 1) +
                R"(", "description": "Cost", "costAmount": )" + amounts[i] + "}";
    return json + "]";
}

TEST(IndicativeCostsSectionViewModel, SumsTheCostsAsSentAndRoundsOnlyTheSum) {
    // Fixes the fraction digits for this test: two for CHF, none for JPY.
    fixtures::CurrencyTableScope table({{"CHF", 2}, {"JPY", 0}});
    // In the second row 0.124 + 0.121 = 0.245 shows as 0.25, while costs rounded first would give
    // 0.12 + 0.12 = 0.24. Its debit is 100.005 + 0.245 = 100.25; adding the rounded 0.25 would
    // give 100.255 and show 100.26. In yen, 0.4 + 0.4 = 0.8 shows as 1, where rounding first would
    // give 0.
    const struct {
        const char* name;
        std::vector<std::string> costs;
        const char* order;
        const char* fees;
        const char* debit;
    } cases[] = {
        // Each cost alone shows 0.13; added after rounding they would make 0.26.
        {"two halves of a centime",
         {R"({"value": 0.125, "currency": "CHF"})", R"({"value": 0.125, "currency": "CHF"})"},
         R"({"value": 100.00, "currency": "CHF"})", "0.25", "100.25"},
        {"the sum rounded once",
         {R"({"value": 0.124, "currency": "CHF"})", R"({"value": 0.121, "currency": "CHF"})"},
         R"({"value": 100.005, "currency": "CHF"})", "0.25", "100.25"},
        {"no fraction digits",
         {R"({"value": 0.4, "currency": "JPY"})", R"({"value": 0.4, "currency": "JPY"})"},
         R"({"value": 100.3, "currency": "JPY"})", "1", "101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IndicativeCostsSectionViewModel model(
            JSONDecoder::shared().decode<std::vector<OrderTransactionCost>>(costItems(c.costs)),
            JSONDecoder::shared().decode<Amount>(c.order));
        // Both sums are dereferenced below, so a missing one ends the test here.
        ASSERT_TRUE(model.totalFees() && model.debitAmount());
        EXPECT_EQ(model.totalFees()->value.description(), c.fees);
        EXPECT_EQ(model.debitAmount()->value.description(), c.debit);
    }
}

} // namespace
} // namespace hvk
