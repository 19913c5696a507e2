// The position details list the figures the position has, in the units of its security.
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/Custody/PositionDetailsView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

// The investment currency is CHF and the trading currency EUR on purpose different, so an expected
// text shows which of the two a row uses. Position value and performance stay unset, which the
// test for missing rows relies on.
Position position(CalculationType type) {
    Position made;
    made.id = "P1";
    made.stock = Decimal(12);
    made.investmentCurrencyId = "CHF";
    made.security.shortDescription = "Bond 2030";
    made.security.isin = "CH0012345678";
    made.security.calculationType = type;
    made.tradingPlace.rate = *Decimal::parse("101.5");
    made.tradingPlace.tradingCurrency = "EUR";
    return made;
}

// Tells a row that is not there (nullopt) from a row whose value is an empty text. With two rows
// of the same identifier the first one counts.
std::optional<std::string> valueOf(const PositionDetailsViewModel& model, const std::string& identifier) {
    for (const auto& row : model.rows())
        if (row.identifier == identifier)
            return row.value;
    return std::nullopt;
}

TEST(PositionDetailsViewModelTest, FiguresFollowTheSecuritysUnits) {
    const PositionDetailsViewModel percent(position(CalculationType::PERCENT), nullptr);
    EXPECT_EQ(percent.title(), "Bond 2030");
    // For a security in percent the 12 is money in the trading currency, so EUR is expected
    // although the position is invested in CHF.
    EXPECT_EQ(valueOf(percent, "position_stock"), Amount(Decimal(12), "EUR").description()) << "a nominal amount";
    ASSERT_TRUE(valueOf(percent, "position_rate"));
    EXPECT_NE(valueOf(percent, "position_rate")->find('%'), std::string::npos);

    const PositionDetailsViewModel units(position(CalculationType::QUANTITY), nullptr);
    // The same stock of 12 now counts items, and the rate changes from a percentage to a price of
    // 101.5 EUR.
    EXPECT_EQ(valueOf(units, "position_stock"), L10n::accounts_position_details_stock_items_text("12"));
    EXPECT_EQ(valueOf(units, "position_rate"), Amount(*Decimal::parse("101.5"), "EUR").description());
    EXPECT_EQ(valueOf(units, "position_isin"), "CH0012345678");
}

TEST(PositionDetailsViewModelTest, MissingFiguresHaveNoRow) {
    // Only the rate and the ISIN need clearing, as the helper never sets the other two figures.
    auto bare = position(CalculationType::QUANTITY);
    bare.tradingPlace.rate = std::nullopt;
    bare.security.isin.clear();
    const PositionDetailsViewModel model(bare, nullptr);
    EXPECT_FALSE(valueOf(model, "position_rate"));
    EXPECT_FALSE(valueOf(model, "position_value"));
    EXPECT_FALSE(valueOf(model, "position_performance"));
    EXPECT_FALSE(valueOf(model, "position_isin"));

    auto performing = position(CalculationType::QUANTITY);
    performing.performance = Performance{Amount(Decimal(-40), "CHF"), *Decimal::parse("-2.5")};
    const PositionDetailsViewModel withPerformance(performing, nullptr);
    // Stops the test here if the row is missing, because the next statement dereferences the
    // optional.
    ASSERT_TRUE(valueOf(withPerformance, "position_performance"));
    EXPECT_NE(valueOf(withPerformance, "position_performance")->find(Amount(Decimal(-40), "CHF").description()),
              std::string::npos);
}

} // namespace
} // namespace hvk::accountstest

namespace hvk::accountstest {
namespace {

TEST(FinanceAssetDetailsItemTest, TheBadgeShowsOnlyANonZeroPerformanceAndAnAccountNeverItsAmount) {
    fixtures::useDesignFonts();
    const Account& account = Account::samplePaymentAccount();
    const Amount amount(*Decimal::parse("1123.45"), "CHF");
    struct Case {
        std::optional<Decimal> performance;
        bool badge;
    };
    // Zero is treated like no performance at all, while a negative one does get a badge. An amount
    // is passed in each case, so its absence on screen comes from the account and not from missing
    // data.
    for (const auto& [performance, badge] : {Case{std::nullopt, false}, Case{Decimal(0), false},
                                             Case{*Decimal::parse("12.345"), true}, Case{Decimal(-3), true}}) {
        auto model = std::make_shared<FinanceAssetDetailsItemViewModel>(account, "Haushalt", performance, amount);
        TestHost host(AnyView(FinanceAssetDetailsItem{.viewModel = model}));
        EXPECT_EQ(host.exists(byIdentifier("finance_asset_performance")), badge);
        EXPECT_FALSE(host.exists(byIdentifier("finance_asset_performance_amount")));
    }
    // The same amount does appear for a position, which also proves that the identifier looked for
    // above exists.
    FinanceAsset position{.name = "Nestlé", .performancePercent = Decimal(2), .performanceAmount = amount};
    TestHost host(AnyView(FinanceAssetDetailsItem{.viewModel = std::make_shared<FinanceAssetDetailsItemViewModel>(position)}));
    EXPECT_TRUE(host.exists(byIdentifier("finance_asset_performance_amount")));
}

} // namespace
} // namespace hvk::accountstest
