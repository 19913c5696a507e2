#include "OrderSummary/OrderSummaryTestSupport.h"
#include "VestrelTrading/CheckOrder/IndicativeCostsSectionViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using summarytest::summaryDec;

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
        EXPECT_FALSE(model.showAllFees.value()) << c.name;
    }
}

} // namespace
} // namespace hvk
