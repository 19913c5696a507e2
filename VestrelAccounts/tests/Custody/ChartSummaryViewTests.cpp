// The summary under an asset chart: which rows its answers show, the start date's text, and the
// sign and colour of each amount.
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Custody/ChartSummaryView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/DynamicType.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::subscreen_fixtures {
namespace {

// The series stays empty, as these tests look at the start date and not at chart points.
AssetTrendsResponse trends() {
    AssetTrendsResponse response;
    response.startDate = at("2026-01-02T00:00:00Z");
    response.endDate = at("2026-12-17T00:00:00Z");
    return response;
}

// Amounts are parsed from text to keep the cents exact, and `gain` must be a valid decimal because
// the result is dereferenced unchecked. The valuation and cost are fixed, so the three figures add
// up for "125.50" alone; the tests look at how each amount is shown, not at the sum.
PerformanceResponse performance(const char* gain) {
    return {Amount(Decimal(10000), "CHF"), Amount(*Decimal::parse("9874.50"), "CHF"),
            Amount(*Decimal::parse(gain), "CHF")};
}

/// The text an amount row shows for `amount`, with its plus sign rule.
std::string shown(const Amount& amount, bool plus) {
    // The expected text comes from the amount view itself, with two decimals, so the tests do not
    // repeat its number format.
    return AmountView(amount.value, amount.currency, false, false, plus, false, std::nullopt, std::nullopt)
        .shownAmount(2);
}

class ChartSummaryViewTest : public ::testing::Test {
protected:
    SubscreenEnvironment environment;
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>();

    // The defaults are a size at which label and value stand side by side and a limit that does
    // not lower it, so tests that do not care about text size can leave both out.
    std::unique_ptr<TestHost> show(ChartSummaryView view, DynamicTypeSize size = DynamicTypeSize::large,
                                   DynamicTypeSize limit = DynamicTypeSize::accessibility5) {
        return std::make_unique<TestHost>(AnyView(view)
                                              .environmentObject(navigation)
                                              .environment<DynamicTypeSizeKey>(size)
                                              .environment<DynamicTypeSizeLimitKey>(limit));
    }
};

TEST_F(ChartSummaryViewTest, EachAnswerShowsItsOwnRows) {
    struct Case {
        bool withTrends, withPerformance;
        std::vector<const char*> rows;
    };
    // The four combinations of two optional answers. Start date and figures appear independently
    // of each other, and with neither the summary has no rows.
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"chart_summary_start_date"}},
        {false,
         true,
         {"chart_summary_valuation", "chart_summary_invested_capital", "chart_summary_unrealized_profit"}},
        {true,
         true,
         {"chart_summary_start_date", "chart_summary_valuation", "chart_summary_invested_capital",
          "chart_summary_unrealized_profit"}},
    };
    // Every case walks this full list, so rows that should be missing are checked as well as those
    // that should be there.
    const std::vector<const char*> all{"chart_summary_start_date", "chart_summary_valuation",
                                       "chart_summary_invested_capital", "chart_summary_unrealized_profit"};
    for (const auto& c : cases) {
        auto host = show({c.withTrends ? std::optional(trends()) : std::nullopt,
                          c.withPerformance ? std::optional(performance("125.50")) : std::nullopt});
        // The container exists even in the case without any rows.
        ASSERT_TRUE(host->exists(byIdentifier(ChartSummaryView::identifier)));
        for (const auto* row : all) {
            // The string view makes the search compare characters; two plain pointers would be
            // compared by address.
            const bool expected =
                std::find(c.rows.begin(), c.rows.end(), std::string_view(row)) != c.rows.end();
            EXPECT_EQ(host->exists(byIdentifier(row)), expected)
                << row << " trends " << c.withTrends << " performance " << c.withPerformance;
        }
    }
    auto host = show({trends(), performance("125.50")});
    EXPECT_TRUE(host->exists(byText(dayMonthYearText(trends().startDate))));
    EXPECT_TRUE(host->exists(byText(L10n::trading_module_performance_info_start_date_text())));
    // The profit of the whole account or position, not of one unit.
    EXPECT_TRUE(host->exists(byText("Unrealised profit/loss")));
    EXPECT_FALSE(host->exists(byText("Profit per unit")));
}

TEST_F(ChartSummaryViewTest, TheProfitTakesItsSignsColourTheOtherAmountsTheTextColourWithAPlus) {
    struct Case {
        const char* gain;
        bool plus;
        std::optional<Color> colour;
    };
    // `plus` is the sign rule used to build the text to look for. A case without a colour is
    // compared with what the amount view gives for zero.
    const Case cases[] = {
        {"125.50", true, ColorAssets::semanticPositive500()},
        {"-125.50", false, ColorAssets::semanticNegative500()},
        {"0", true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto figures = performance(c.gain);
        auto host = show({std::nullopt, figures});
        // Looking the amount up by its full text also ties the row to the sign rule of the case.
        auto gain = host->find(byText(shown(figures.unrealizedGain, c.plus)));
        if (c.colour)
            EXPECT_EQ(gain.foregroundColor(), c.colour) << c.gain;
        // A reference view for zero, given both the negative and the positive colour. The row has
        // to match whichever colour that view settles on, so the choice is not written down a
        // second time here.
        const auto zeroColour =
            AmountView(Decimal(0), "CHF", false, false, true, false, ColorAssets::semanticNegative500(),
                       ColorAssets::semanticPositive500())
                .foregroundColor();
        if (!c.colour)
            EXPECT_EQ(gain.foregroundColor(), zeroColour) << "zero in the colour the amount view gives it";
        // The valuation and the cost are looked up with the plus rule in every case, whatever the
        // sign of the profit.
        auto valuation = host->find(byText(shown(figures.valuation, true)));
        EXPECT_EQ(valuation.foregroundColor(), ColorAssets::typographyText());
        EXPECT_NE(valuation.text().find('+'), std::string::npos) << valuation.text();
        EXPECT_EQ(host->find(byText(shown(figures.costValue, true))).foregroundColor(),
                  ColorAssets::typographyText());
    }
    // The texts above are built by the same view that is being tested, so they would agree even on
    // a wrong sign. These two lines check the rule directly: no plus on a negative amount, and
    // none on zero even when a plus is asked for.
    EXPECT_EQ(shown(Amount(*Decimal::parse("-125.50"), "CHF"), false).find('+'), std::string::npos);
    EXPECT_EQ(shown(Amount(Decimal(0), "CHF"), true).find('+'), std::string::npos) << "no plus sign on zero";
}

/// The kind of the innermost element inside `from` that holds both texts.
std::optional<ElementKind> commonStack(const Element& from, const std::string& first, const std::string& second) {
    // Children are searched before the element itself, so the deepest match wins. For a vertical
    // stack around a horizontal one that holds label and value, the answer is the horizontal one.
    for (const auto& child : from.children)
        if (auto inner = commonStack(child, first, second))
            return inner;
    // Elements of other kinds are passed over even if they hold both texts, and the search goes on
    // with their parent.
    const auto all = from.allText();
    if ((from.kind == ElementKind::hstack || from.kind == ElementKind::vstack) &&
        all.find(first) != std::string::npos && all.find(second) != std::string::npos)
        return from.kind;
    return std::nullopt;
}

// An amount does not wrap: at large text sizes each label stands above its value, which then has
// the row's whole width, and below them beside it. The app's cap on the text size counts.
TEST_F(ChartSummaryViewTest, AtLargeTextSizesEachLabelStandsAboveItsValue) {
    struct Case {
        DynamicTypeSize size, limit;
        ElementKind stack;
    };
    using enum DynamicTypeSize;
    // The layout changes between `xLarge` and `xxLarge`. The last two cases share the largest size
    // and differ in the limit: capped at `xLarge` it is laid out side by side, so the layout must
    // follow the capped size.
    const Case cases[] = {
        {large, accessibility5, ElementKind::hstack},   {xLarge, accessibility5, ElementKind::hstack},
        {xxLarge, accessibility5, ElementKind::vstack}, {xxxLarge, accessibility5, ElementKind::vstack},
        {accessibility5, accessibility5, ElementKind::vstack}, {accessibility5, xLarge, ElementKind::hstack},
    };
    const auto figures = performance("-125.50");
    // Pairs each row with its label and its value as shown; the search for their common stack
    // starts inside that row, so a container around several rows cannot match.
    const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> rows{
        {"chart_summary_start_date",
         {L10n::trading_module_performance_info_start_date_text(), dayMonthYearText(trends().startDate)}},
        {"chart_summary_valuation",
         {L10n::trading_module_performance_info_valuation_text(), shown(figures.valuation, true)}},
        {"chart_summary_invested_capital",
         {L10n::trading_module_performance_info_invested_capital_text(), shown(figures.costValue, true)}},
        {"chart_summary_unrealized_profit",
         {L10n::accounts_position_details_positive_profit_per_item_label(), shown(figures.unrealizedGain, false)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.size)) + " capped at " + name(c.limit));
        auto host = show({trends(), figures}, c.size, c.limit);
        for (const auto& [row, texts] : rows) {
            SCOPED_TRACE(row);
            const auto stack = commonStack(host->find(byIdentifier(row)).element(), texts.first, texts.second);
            // No common stack means that a text is missing or formatted differently; the dump
            // shows what the row holds instead.
            ASSERT_TRUE(stack) << host->dump();
            EXPECT_EQ(*stack, c.stack);
        }
        EXPECT_EQ(host->findAll(byIdentifier("simple_list_item_info")).size(), 1u) << "the profit's link stays";
    }
}

TEST_F(ChartSummaryViewTest, OnlyTheProfitRowCarriesTheInformationLink) {
    auto host = show({trends(), performance("1")});
    auto infos = host->findAll(byIdentifier("simple_list_item_info"));
    ASSERT_EQ(infos.size(), 1u);
    auto profit = host->find(byIdentifier("chart_summary_unrealized_profit"));
    bool inProfitRow = false;
    // A `std::function` because the lambda calls itself. It searches the row's whole subtree for
    // the one link found above, comparing element ids.
    std::function<void(const Element&)> walk = [&](const Element& e) {
        if (e.id == infos[0].id())
            inProfitRow = true;
        for (const auto& c : e.children)
            walk(c);
        // Overlays are kept apart from the children, so a link laid over the row would be missed
        // without this second loop.
        for (const auto& c : e.overlays)
            walk(c);
    };
    walk(profit.element());
    EXPECT_TRUE(inProfitRow);
}

} // namespace
} // namespace hvk::subscreen_fixtures
