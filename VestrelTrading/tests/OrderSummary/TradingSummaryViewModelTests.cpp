/*
 * Checks the texts that the summary of a placed order shows: title, quantity, limits, value and
 * validity. The tests start from the same order and change the request, the security details or
 * the limit type, because the texts depend on how these combine. Expected lines are mostly built
 * with the same formatting functions the application offers, and some tests also look for literal
 * digits, so that an error in the formatting itself would be noticed.
 */
#include "OrderSummary/OrderSummaryTestSupport.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace summarytest;

// Without arguments this is a buy of 10 units at a limit of 120.5, and the approximate amount of
// 1205 CHF is the product of the two. The accounts are the same in every test.
TradingSummaryViewModel summaryModel(CreateTradingOrderRequest order = summaryOrder(),
                                     std::optional<SecurityDetailsResponse> security = summarySecurity(),
                                     std::optional<RateLimit> limit = summaryLimit(true, false),
                                     std::optional<Amount> approximate = Amount(Decimal(1205), "CHF"),
                                     OrderKind kind = OrderKind::buy) {
    return TradingSummaryViewModel(std::move(order), std::move(security), custodyAccount(), cashAccount(),
                                   std::move(limit), std::move(approximate), kind);
}

// Builds the expected limit line from a parsed number, so "120.5" and "120.50" lead to the same
// text.
std::string rateLine(const char* value, const char* currency = "CHF") {
    return L10n::trading_wizard_rate_limit_text() + ": " + amountText(Amount(summaryDec(value), currency));
}

TEST(TradingSummaryViewModel, ABuyOfUnitsWithARateLimitListsLimitIndicativeAmountAndValidity) {
    const auto model = summaryModel();
    EXPECT_EQ(model.titleText(), L10n::trading_summary_buy_order_registered_title("Nestle N"));
    EXPECT_EQ(model.quantityTopText(), "10 " + L10n::trading_wizard_units_text());
    const auto lines = model.orderDetailTexts();
    // An assertion, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], rateLine("120.50"));
    // The literal digits do not depend on amountText, which the expected line above was built
    // with.
    EXPECT_NE(lines[0].find("120.50"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], L10n::trading_module_stock_market_orders_details_indicative_order_text() + ": " +
                            Amount(Decimal(1205), "CHF").description());
    EXPECT_NE(lines[1].find("1205.00"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], L10n::trading_wizard_date_until_revoked_text());
    EXPECT_EQ(model.stockExchangeShortcutURL, DataURL::Trading::stockExchangeOrders());
}

// The limit field takes more decimals than a currency has, and the order is placed at the limit
// as typed: the summary shows it so, and at least with the currency's decimals.
TEST(TradingSummaryViewModel, ALimitShowsTheDecimalsItWasTypedWith) {
    // More than two decimals are kept without rounding, as in 97.35501. Fewer are filled up, 97
    // becoming 97.00, and surplus zeros go: 97.300 is shown as 97.30.
    const std::pair<const char*, const char*> cases[] = {
        {"97.355", "97.355"}, {"97.35501", "97.35501"}, {"97.3", "97.30"}, {"97.300", "97.30"}, {"97", "97.00"}};
    for (const auto& [limit, shown] : cases) {
        auto order = summaryOrder();
        order.rateLimit = summaryDec(limit);
        const auto line = summaryModel(order).rateLimitText();
        // An empty result has to stop the test here, since the text is dereferenced below.
        ASSERT_TRUE(line) << limit;
        EXPECT_NE(line->find("CHF"), std::string::npos) << limit << ": " << *line;
        // Comparing the end of the line also catches surplus digits: a line ending in 97.300 does
        // not end with 97.30.
        EXPECT_TRUE(line->ends_with(shown)) << limit << ": " << *line;
    }
}

TEST(TradingSummaryViewModel, LimitLinesFollowTheLimitTypesFlagsNotJustTheRequest) {
    auto order = summaryOrder();
    // The request now carries both limits in every case, so a missing line can only come from the
    // flags of the limit type, or from there being no limit type.
    order.triggerLimit = summaryDec("110");
    struct Case {
        const char* name;
        std::optional<RateLimit> limit;
        std::vector<std::string> limitLines;
    };
    const auto trigger = L10n::trading_wizard_trigger_limit_text() + ": " + amountText(Amount(Decimal(110), "CHF"));
    const Case cases[] = {
        {"no rate-limit flag", summaryLimit(false, false), {}},
        {"rate limit only", summaryLimit(true, false), {rateLine("120.5")}},
        {"both", summaryLimit(true, true), {rateLine("120.5"), trigger}},
        {"trigger only", summaryLimit(false, true), {trigger}},
        {"no limit type", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // Without an approximate amount there is no indicative line, which leaves just the limit
        // lines and the validity.
        const auto lines = summaryModel(order, summarySecurity(), c.limit, std::nullopt).orderDetailTexts();
        std::vector<std::string> expected = c.limitLines;
        // The validity closes the list in each case, even when no limit is shown.
        expected.push_back(L10n::trading_wizard_date_until_revoked_text());
        EXPECT_EQ(lines, expected) << c.name;
    }
}

TEST(TradingSummaryViewModel, ABondQuotedInPercentShowsBothLimitsAsPercentages) {
    auto order = summaryOrder();
    order.rateLimit = summaryDec("99.5");
    order.triggerLimit = summaryDec("98");
    // The default item says units and the selected one percent, so percentages appear only if the
    // selection goes before the default.
    const auto bond = summarySecurity(R"([{"unit": "QUANTITY", "isDefault": true}, {"unit": "PERCENT", "isSelected": true}])");
    const auto model = summaryModel(order, bond, summaryLimit(true, true), std::nullopt);
    // The 2 is the number of decimals: 99.5 is shown as 99.50.
    EXPECT_EQ(model.rateLimitText(), L10n::trading_wizard_rate_limit_text() + ": " + Percent(summaryDec("99.5"), 2).description());
    EXPECT_EQ(model.triggerLimitText(),
              L10n::trading_wizard_trigger_limit_text() + ": " + Percent(Decimal(98), 2).description());
    EXPECT_NE(model.rateLimitText()->find("99.50"), std::string::npos) << *model.rateLimitText();
    // The default item decides when none is selected.
    const auto byDefault = summarySecurity(R"([{"unit": "PERCENT", "isDefault": true}])");
    // The same order with one item that is merely the default: the limit is still a percentage.
    EXPECT_NE(summaryModel(order, byDefault).rateLimitText()->find("99.50"), std::string::npos);
    // Without details the limits are amounts in the order's currency.
    EXPECT_EQ(summaryModel(order, std::nullopt).rateLimitText(), rateLine("99.5"));
}

TEST(TradingSummaryViewModel, AnOrderGivenAsAnAmountHasNoTopTextAndStartsWithTheEquivalentValue) {
    auto order = summaryOrder();
    // The three fields change together, so that the order holds an amount and no units.
    order.calculationType = "AMOUNT";
    order.quantityUnits.reset();
    order.quantityAmount = Amount(Decimal(5000), "CHF");
    const auto model = summaryModel(order);
    // No text at all, as opposed to the empty text a unit order gives when the security details
    // are missing.
    EXPECT_EQ(model.quantityTopText(), std::nullopt);
    const auto lines = model.orderDetailTexts();
    ASSERT_FALSE(lines.empty());
    // The equivalent value comes before the limit and the validity, so it is the first line.
    EXPECT_EQ(lines.front(),
              L10n::trading_wizard_equivalent_value_text() + ": " + amountText(Amount(Decimal(5000), "CHF")));
    // Without details the value is empty, the label stays.
    EXPECT_EQ(summaryModel(order, std::nullopt).orderDetailTexts().front(),
              L10n::trading_wizard_equivalent_value_text() + ": ");
}

TEST(TradingSummaryViewModel, ASellTitleAndMissingDetailsLeaveTheNameAndTopTextEmpty) {
    // Security and approximate amount are both missing here, while the order is still given in
    // units.
    const auto sell = summaryModel(summaryOrder(), std::nullopt, summaryLimit(true, false), std::nullopt, OrderKind::sell);
    EXPECT_EQ(sell.titleText(), L10n::trading_summary_sell_order_registered_title(""));
    // Empty but present: the order has units, only the details to describe them are missing.
    EXPECT_EQ(sell.quantityTopText(), "");
}

TEST(TradingSummaryViewModel, ADatedOrderIsValidUntilItsDayWithASingleSpace) {
    auto order = summaryOrder();
    // Noon UTC keeps the date clear of midnight; in Zurich it is 13:00 on the same 15 January.
    const auto date = tradingtest::at("2027-01-15T12:00:00Z");
    order.validToDate = date;
    // The label and the date are joined by exactly one blank, so a label that brought its own
    // would fail here.
    EXPECT_EQ(summaryModel(order).validityText(), L10n::trading_wizard_valid_until_text() + " " + dayMonthYearText(date));
    // A dated order has its validity in the last line too, in the place of the text for orders
    // valid until revoked.
    EXPECT_EQ(summaryModel(order).orderDetailTexts().back(), summaryModel(order).validityText());
}

} // namespace
} // namespace hvk
