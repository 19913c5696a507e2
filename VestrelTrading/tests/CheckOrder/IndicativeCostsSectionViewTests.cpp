// The indicative costs section: totals collapsed, single items on request, and no sums across
// currencies.
#include "OrderSummary/OrderSummaryTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/L10n/TextTables.h"
#include "foundation/Bundle.h"
#include "testmain/TestPaths.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/CheckOrder/IndicativeCostsSection.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hvk {
namespace {

using summarytest::summaryDec;

// Hosts the section alone in a list and reads it back by accessibility identifier. Each read looks
// the element up again, so it reflects the state after the last toggle.
struct ShownCosts {
    std::unique_ptr<TestHost> host;

    ShownCosts(std::vector<OrderTransactionCost> costs, std::optional<Amount> order) {
        // Set before the host exists, so the first layout already uses these fonts.
        fixtures::useDesignFonts();
        // The section gets a factory, not a finished model. The closure copies the costs and the
        // order amount, so it can still run after the constructor's arguments are gone.
        host = std::make_unique<TestHost>(AnyView(List({AnyView(IndicativeCostsSection{[costs, order] {
            return std::make_shared<IndicativeCostsSectionViewModel>(costs, order);
        }})})));
        host->runUntilIdle();
    }
    bool has(const char* id) { return host->exists(byIdentifier(id)); }
    std::string text(const char* id) { return host->find(byIdentifier(id)).text(); }
    // Gives 0 when no row is shown, which makes it usable for the collapsed state, unlike `text`,
    // which needs its element to be there.
    std::size_t items() { return host->findAll(byIdentifier("indicative_costs_item")).size(); }
    void toggle() {
        host->find(byIdentifier("indicative_costs_toggle")).tap();
        // Lets the view update after the tap, so the next read sees the rows and the label of the
        // new state.
        host->runUntilIdle();
    }
};

// Costs of 9.50 and 1.20, together 10.70 in francs. Passing another currency changes only the
// second item, which is enough to make the costs impossible to add up.
std::vector<OrderTransactionCost> francCosts(const char* secondCurrency = "CHF") {
    return {{.id = "C1", .description = "Brokerage", .costAmount = Amount(summaryDec("9.50"), "CHF")},
            {.id = "C2", .description = "Stamp duty", .costAmount = Amount(summaryDec("1.20"), secondCurrency)}};
}

TEST(IndicativeCostsSection, CollapsedShowsTotalsAndTheToggleListsEveryItem) {
    ShownCosts shown(francCosts(), Amount(summaryDec("1000.00"), "CHF"));
    // Looks for the number inside the text, because the row also carries its label and currency.
    EXPECT_NE(shown.text("indicative_costs_order_total").find("1000.00"), std::string::npos)
        << shown.text("indicative_costs_order_total");
    EXPECT_NE(shown.text("indicative_costs_fees").find("10.70"), std::string::npos);
    EXPECT_NE(shown.text("indicative_costs_debit_amount").find("1010.70"), std::string::npos);
    EXPECT_NE(shown.text("indicative_costs_debit_amount").find("CHF"), std::string::npos);
    EXPECT_EQ(shown.items(), 0u);
    // The label names what the next tap does: "show" while collapsed, "hide" while the items are
    // listed.
    EXPECT_EQ(shown.text("indicative_costs_toggle"), L10n::trading_check_order_indicative_cost_show_all_fees());

    shown.toggle();
    EXPECT_EQ(shown.items(), 2u);
    EXPECT_TRUE(shown.host->exists(byTextContaining("Stamp duty")));
    EXPECT_EQ(shown.text("indicative_costs_toggle"), L10n::trading_check_order_indicative_cost_hide_all_fees());
    // A second tap must bring back the first state in full, both the row count and the label.
    shown.toggle();
    EXPECT_EQ(shown.items(), 0u);
    EXPECT_EQ(shown.text("indicative_costs_toggle"), L10n::trading_check_order_indicative_cost_show_all_fees());
}

TEST(IndicativeCostsSection, ACostInAnotherCurrencyLeavesOutTheSumsButNotTheItems) {
    // 9.50 CHF and 1.20 EUR have no common sum, so the fees and the debit disappear. The order
    // total stays, since it depends on no cost.
    ShownCosts mixed(francCosts("EUR"), Amount(summaryDec("1000.00"), "CHF"));
    EXPECT_TRUE(mixed.has("indicative_costs_order_total"));
    EXPECT_FALSE(mixed.has("indicative_costs_fees"));
    EXPECT_FALSE(mixed.has("indicative_costs_debit_amount"));
    mixed.toggle();
    EXPECT_EQ(mixed.items(), 2u);
    // The foreign cost must still be listed with its own currency, as no total accounts for it
    // now.
    EXPECT_TRUE(mixed.host->exists(byTextContaining("EUR")));

    // Here the costs share one currency, yet without an order amount there is none to compare them
    // with, so even the fees row is left out. The toggle remains, as the items can still be
    // listed.
    ShownCosts noOrder(francCosts(), std::nullopt);
    EXPECT_FALSE(noOrder.has("indicative_costs_order_total"));
    EXPECT_FALSE(noOrder.has("indicative_costs_fees"));
    EXPECT_FALSE(noOrder.has("indicative_costs_debit_amount"));
    EXPECT_TRUE(noOrder.has("indicative_costs_toggle"));
}

// The fees row sums every cost item, brokerage too: its label must say so, not name the stamp
// duty alone, in each shipped language (the screens read the bank's table over the core's).
TEST(IndicativeCostsSection, TheFeesRowIsLabelledAsTheSumOfAllFees) {
    struct Row {
        const char* language;
        const char* label;
    };
    const Row rows[] = {{"en", "Fees and stamp duty"}, {"de", "Gebühren und Stempelabgabe"}};
    const auto resources = *Bundle::at(std::filesystem::path(hvk::testSourceDir()) / "resources");
    // The core bundle is nested inside the resources directory, next to the bank's `Texts` bundle.
    const auto core = *resources.bundle("VestrelSDK_VestrelCore.bundle");
    // Each load asks for one language only, so the German label is looked up without English in
    // the list.
    for (const Row& row : rows)
        EXPECT_EQ(TextTables::load(core, resources.bundle("Texts"), {row.language})
                      .text("trading_check_order_indicative_cost_fees_stamp_duty"),
                  row.label)
            << row.language;

    // As the section shows it to the tests' English user: the label, then the sum of both items.
    ShownCosts shown(francCosts(), Amount(summaryDec("1000.00"), "CHF"));
    const std::string fees = shown.text("indicative_costs_fees");
    // `rfind` with position 0 can match only at the start, so this checks that the row begins with
    // the label.
    EXPECT_EQ(fees.rfind("Fees and stamp duty", 0), 0u) << fees;
    EXPECT_NE(fees.find("10.70"), std::string::npos) << fees;
}

} // namespace
} // namespace hvk
