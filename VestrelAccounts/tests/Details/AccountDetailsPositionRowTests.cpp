// The position row of the account details: its stock description texts and what the row shows
// for positions with and without value, symbol and performance.
#include "Details/DetailsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsPositionListItem.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: the unity build puts several test files into one unit.
namespace hvk::detailstest::positionrow {


// Checks the texts made from a position, first through the view model's static formatters and then
// in the row drawn on a test host. held() sets stock, calculation type, rate and currency on a
// plain position, so each formatter case names only what it depends on. The stock description is
// built from the formatted stock and rate, and its expectations are put together from the same
// formatters. The row takes its position directly and finds the view model in the environment.
Position held(std::string stock, CalculationType type, std::optional<std::string> rate,
              std::optional<std::string> currency = "CHF") {
    Position p = position("P", "Nestlé");
    p.stock = *Decimal::parse(stock);
    p.security.calculationType = type;
    // A missing rate stays missing and does not become zero; the two give different texts.
    p.tradingPlace.rate = rate ? Decimal::parse(*rate) : std::nullopt;
    p.tradingPlace.tradingCurrency = std::move(currency);
    return p;
}

TEST(AccountDetailsPositionTexts, TheStockFigureIsShortenedAfterSixDigits) {
    struct Case {
        std::string stock;
        CalculationType type;
        std::string expected; // empty: the stock as a currency amount
    };
    // Only the percent type brings in the currency: seven digits give "123456... CHF", while
    // 250000 has just six, is not shortened and is written as a full amount.
    for (const auto& c : std::vector<Case>{
             {"123456", CalculationType::QUANTITY, "123456"},
             {"1234567", CalculationType::QUANTITY, "123456..."},
             {"1234.5678", CalculationType::AMOUNT, "1234.56..."},
             {"12.5", CalculationType::QUANTITY, "12.5"},
             {"1234567", CalculationType::PERCENT, "123456... CHF"},
             {"10000.25", CalculationType::PERCENT, "10000.2... CHF"},
             {"250000", CalculationType::PERCENT, ""},
         }) {
        // The rate is the same in each case, so the differences come from the stock and the type
        // alone.
        const auto p = held(c.stock, c.type, "101.5");
        // CHF is the trading currency held() sets when none is given.
        const auto expected = c.expected.empty() ? Amount(p.stock, "CHF").description() : c.expected;
        EXPECT_EQ(AccountDetailsViewModel::formattedStock(p, 6), expected) << c.stock;
    }
    // A nominal position without trading currency.
    EXPECT_EQ(AccountDetailsViewModel::formattedStock(
                  held("1234567", CalculationType::PERCENT, "1", std::nullopt), 6),
              "123456... ");
}

// For a percent position the rate is rounded to two places, so 101.255 reads as 101.26 percent;
// for a quantity it is a price in the trading currency. Without a rate both give an empty text.
TEST(AccountDetailsPositionTexts, TheRateIsAPriceOrAPercentage) {
    EXPECT_EQ(AccountDetailsViewModel::formattedRate(held("10", CalculationType::QUANTITY, std::nullopt)),
              "");
    EXPECT_EQ(AccountDetailsViewModel::formattedRate(held("10", CalculationType::PERCENT, std::nullopt)), "");
    EXPECT_EQ(AccountDetailsViewModel::formattedRate(held("10", CalculationType::QUANTITY, "101.255")),
              Amount(*Decimal::parse("101.255"), "CHF").description());
    EXPECT_EQ(AccountDetailsViewModel::formattedRate(held("10", CalculationType::PERCENT, "101.255")),
              Percent(*Decimal::parse("101.26"), 2).description());
    // Makes sure that the comparison above was not between two empty texts.
    EXPECT_NE(Percent(*Decimal::parse("101.26"), 2).description(), "");
}

TEST(AccountDetailsPositionTexts, TheDescriptionTakesTheTextOfTheCalculationType) {
    const auto pieces = held("20", CalculationType::QUANTITY, "50");
    EXPECT_EQ(AccountDetailsViewModel::stockDescription(pieces, 6),
              L10n::accounts_account_details_custody_account_stock_description(
                  "20", AccountDetailsViewModel::formattedRate(pieces)));
    // The percent type has a localized text of its own, and its stock of four digits goes in as a
    // currency amount.
    const auto nominal = held("5000", CalculationType::PERCENT, "99.5");
    EXPECT_EQ(AccountDetailsViewModel::stockDescription(nominal, 6),
              L10n::accounts_account_details_custody_account_stock_description_type_percent(
                  AccountDetailsViewModel::formattedStock(nominal, 6),
                  AccountDetailsViewModel::formattedRate(nominal)));
    // An amount position shares the text of the quantity type; the missing rate leaves its place
    // in the text empty.
    const auto noRate = held("20", CalculationType::AMOUNT, std::nullopt);
    EXPECT_EQ(AccountDetailsViewModel::stockDescription(noRate, 6),
              L10n::accounts_account_details_custody_account_stock_description("20", ""));
}

class AccountDetailsPositionRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
    }

    // Returns the host settled and by pointer, so a test can put a second row in place of the
    // first.
    std::unique_ptr<TestHost> show(Position shown) {
        auto host = std::make_unique<TestHost>(
            AnyView(AccountDetailsPositionListItem(std::move(shown))).environmentObject(viewModel));
        host->runUntilIdle();
        return host;
    }

    std::shared_ptr<ScriptedAccountsApi> api = std::make_shared<ScriptedAccountsApi>();
    // No test here advances this scheduler or answers the client: the row has to get by with the
    // position it is given.
    std::shared_ptr<AccountDetailsViewModel> viewModel = std::make_shared<AccountDetailsViewModel>(
        "C-1", AccountDetailsViewModel::Services{api, std::make_shared<TestScheduler>()});
};

TEST_F(AccountDetailsPositionRowTest, TheBadgeShowsTheSignedPercentageInTheTrendColours) {
    struct Case {
        // The outer level says whether there is a performance, the inner one whether that
        // performance has a percentage. The second case therefore has an amount of 77.30 but no
        // percentage.
        std::optional<std::optional<std::string>> performance; // none: no performance at all
        std::string badge;
        bool negative;
        bool showsPerformanceAmount;
    };
    // Percentages are rounded to two places, so 2.345 reads "+2.35 %". Zero carries no sign and
    // takes the positive colour, as does a missing percentage.
    for (const auto& c : std::vector<Case>{
             {std::nullopt, "0.00 %", false, false},
             {std::optional<std::string>(), "0.00 %", false, true},
             {std::optional<std::string>("2.345"), "+2.35 %", false, true},
             {std::optional<std::string>("-1.5"), "-1.50 %", true, true},
         }) {
        Position p = position("P1", "Roche");
        // Tests the outer level only; the inner one is unwrapped when the percentage is filled in.
        if (c.performance)
            p.performance = Performance{Amount(*Decimal::parse("77.30"), "CHF"),
                                        *c.performance ? Decimal::parse(**c.performance) : std::nullopt};
        auto host = show(p);
        auto badge = host->find(byIdentifier(AccountDetailsPositionListItem::performanceBadgeIdentifier));
        EXPECT_EQ(badge.text(), c.badge);
        EXPECT_EQ(badge.foregroundColor(),
                  c.negative ? ColorAssets::semanticNegative900() : ColorAssets::semanticPositive900());
        // The amount depends on the performance alone, so it is shown even where the badge falls
        // back to zero.
        EXPECT_EQ(host->exists(byTextContaining("77.30")), c.showsPerformanceAmount) << c.badge;
    }
}

TEST_F(AccountDetailsPositionRowTest, AMissingValueShowsZeroAndAMissingSymbolShowsNothing) {
    Position p = position("P1", "Roche");
    p.security.symbol = "";
    auto host = show(p);
    EXPECT_TRUE(host->exists(byText("Roche")));
    EXPECT_TRUE(host->exists(byTextContaining("0.00")));
    // A fifth text would mean that the empty symbol still takes up a place in the row.
    EXPECT_EQ(host->findAll(byKind(ElementKind::text)).size(), 4u); // name, value, badge, stock description

    p.security.symbol = "ROG";
    p.positionValue = PositionValue{std::nullopt, Amount(*Decimal::parse("5120.40"), "CHF")};
    // The first row holds its own copy of the position, so the changed one needs a new host.
    host = show(p);
    EXPECT_TRUE(host->exists(byText("ROG")));
    EXPECT_TRUE(host->exists(byTextContaining("5120.40")));
    auto description = host->find(byIdentifier(AccountDetailsPositionListItem::stockDescriptionIdentifier));
    // Ties the row to the same limit of six digits that the formatter tests use.
    EXPECT_EQ(description.text(), AccountDetailsViewModel::stockDescription(p, 6));
}

} // namespace hvk::detailstest::positionrow
