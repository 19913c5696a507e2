// The time deposit details: the elapsed share of the term, the term and counterparty texts, the
// title by product, the summary card's lines and the rows that hide with absent values.
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/TimeDeposits/TimeDepositDetailsView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using subscreen_fixtures::at;

/// The day as the screen writes dates.
std::string day(const char* iso) {
    // Expected dates go through a shared formatter instead of being written out, so the tests do
    // not depend on the exact date format.
    return dayMonthYearText(at(iso));
}

// A money market deposit with an end date but without a counterparty or a notice period. Tests
// change their own copy, so a field they do not touch keeps the value given here.
TimeDeposit sampleDeposit() {
    TimeDeposit made;
    made.id = "td-1";
    made.accountId = "acc-td";
    made.accountOwnerName = "Anna Muster";
    made.acquisitionAccountNo = "1234-5678.901";
    made.interestAccountNo = "1234-5678.902";
    made.repaymentAccountNo = "1234-5678.903";
    made.startDate = at("2025-01-01T12:00:00Z");
    made.endDate = at("2025-07-01T12:00:00Z");
    made.contractNo = "TD-2025-0042";
    made.period = "6M";
    made.type = TiemDepositType::moneyMarket;
    // The parse result is an optional and is dereferenced unchecked, which holds because the
    // literal is a valid number.
    made.interest = Interest{"quarterly", at("2025-04-01T12:00:00Z"), *Decimal::parse("1.25")};
    made.state = "ACTIVE";
    made.transactionType = TransactionType{"Money market 6 months", std::nullopt};
    made.amount = Amount(Decimal(100000), "CHF");
    made.amountContractCurrency = Amount(Decimal(100000), "CHF");
    made.accruedInterest = Amount(*Decimal::parse("312.5"), "CHF");
    return made;
}

class TimeDepositDetails : public ::testing::Test {
protected:
    // The stack provides the navigation bar that carries the title, and the core and navigation
    // are put into the environment around it.
    AnyView screen(TimeDeposit shown) {
        return NavigationStack(AnyView(TimeDepositDetailsView(std::move(shown))))
            .environmentObject(core)
            .environmentObject(navigation);
    }
    // The texts come in reading order, so a row's title is followed by its value, or by the next
    // row's title when no value is drawn.
    std::vector<std::string> rowsOf(TestHost& host) {
        return subscreen_fixtures::readingTexts(
            host.find(byIdentifier("time_deposit_details_list")).element());
    }
    static bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    // Built by a lambda called on the spot, so the login state is set before a screen reads it. It
    // uses the scheduler declared above, so the two must stay in this order.
    std::shared_ptr<AppCore> core = [this] {
        auto made = std::make_shared<AppCore>(ui);
        made->authenticationState = AuthState(AuthState::loggedIn{true});
        return made;
    }();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(ui);
};

TEST_F(TimeDepositDetails, TheTermProgressIsTheElapsedShareBoundedByTheTerm) {
    TimeDepositsDetailsViewModel model(sampleDeposit());
    const auto start = at("2025-01-01T12:00:00Z");
    const auto end = at("2025-07-01T12:00:00Z");
    // The term from 1 January to 1 July 2025 is 181 days, so this is 90.5 days after the start and
    // must give 50.
    const auto half = start.addingTimeInterval(end.timeIntervalSince(start) / 2);
    // The share is a percentage from 0 to 100. A date before the start would give a negative share
    // and is held at 0, just as a date after the end is held at 100.
    EXPECT_EQ(model.termProgress(at("2024-12-01T12:00:00Z")), 0.0);
    EXPECT_EQ(model.termProgress(start), 0.0);
    EXPECT_DOUBLE_EQ(*model.termProgress(half), 50.0);
    EXPECT_EQ(model.termProgress(end), 100.0);
    EXPECT_EQ(model.termProgress(at("2026-01-01T12:00:00Z")), 100.0);

    auto open = sampleDeposit();
    open.endDate.reset();
    // Without an end there is no share to give, so the result is absent rather than 0; the card
    // then draws no bar.
    EXPECT_EQ(TimeDepositsDetailsViewModel(open).termProgress(half), std::nullopt);

    auto instant = sampleDeposit();
    // A term of no length would divide by zero. It counts as fully elapsed.
    instant.endDate = instant.startDate;
    EXPECT_EQ(TimeDepositsDetailsViewModel(instant).termProgress(instant.startDate), 100.0)
        << "no division by zero";
}

TEST_F(TimeDepositDetails, TermAndCounterpartyTexts) {
    TimeDepositsDetailsViewModel dated(sampleDeposit());
    // The text is the start date, a space and the "until" text with the end date.
    EXPECT_EQ(dated.termText(),
              day("2025-01-01T12:00:00Z") + " " +
                  L10n::accounts_account_data_account_rate_until_label(day("2025-07-01T12:00:00Z")));
    auto open = sampleDeposit();
    open.endDate.reset();
    // Without an end date the start date stands alone, with no space left behind it.
    EXPECT_EQ(TimeDepositsDetailsViewModel(open).termText(), day("2025-01-01T12:00:00Z"));

    struct Case {
        std::optional<CounterParty> party;
        std::string text;
    };
    // The space belongs to the name, not to the country: a name alone keeps it at the end, as in
    // "Bank Muster ", while a country alone has none in front. An absent counterparty and one with
    // two absent fields both give an empty text.
    const Case cases[] = {
        {std::nullopt, ""},
        {CounterParty{"CH", "Bank Muster"}, "Bank Muster CH"},
        {CounterParty{std::nullopt, "Bank Muster"}, "Bank Muster "},
        {CounterParty{"CH", std::nullopt}, "CH"},
        {CounterParty{std::nullopt, std::nullopt}, ""},
    };
    for (const auto& c : cases) {
        auto shown = sampleDeposit();
        shown.counterParty = c.party;
        EXPECT_EQ(TimeDepositsDetailsViewModel(shown).counterPartyText(), c.text);
    }
}

TEST_F(TimeDepositDetails, TheTitleNamesTheProduct) {
    struct Case {
        TiemDepositType type;
        const std::string& title;
    };
    const Case cases[] = {{TiemDepositType::moneyMarket, L10n::accounts_time_deposit_money_market()},
                          {TiemDepositType::mediumTermNote, L10n::accounts_time_deposit_medium_term_note()}};
    for (const auto& c : cases) {
        auto shown = sampleDeposit();
        shown.type = c.type;
        // A new host for each type, so that the title comes from a screen built for that deposit.
        TestHost host(screen(shown));
        EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), c.title);
    }
}

TEST_F(TimeDepositDetails, TheCardShowsProductAmountTermAndRateAsOneElement) {
    TestHost host(screen(sampleDeposit()));
    auto card = host.find(byIdentifier("time_deposit_summary"));
    // The card's texts are combined into one accessibility element, so a screen reader treats the
    // card as a single item.
    EXPECT_EQ(*card.element().attribute("accessibilityElement"), "combine");
    const auto texts = subscreen_fixtures::readingTexts(card.element());
    EXPECT_TRUE(contains(texts, "Money market 6 months"));
    // The start date is a text of its own on the card, and the "until" part is another, whereas
    // termText() joins the two.
    EXPECT_TRUE(contains(texts, day("2025-01-01T12:00:00Z")));
    EXPECT_TRUE(
        contains(texts, L10n::accounts_account_data_account_rate_until_label(day("2025-07-01T12:00:00Z"))));
    EXPECT_TRUE(contains(
        texts, L10n::accounts_time_deposit_interest_rate(Percent(*Decimal::parse("1.25"), 2).description())));
    // The bar is there because the sample deposit has an end date; the next test covers a deposit
    // without one.
    EXPECT_TRUE(host.exists(byIdentifier("time_deposit_term_progress")));
}

TEST_F(TimeDepositDetails, WithoutEndDateTheCardShowsTheNoticePeriodAndNoBar) {
    struct Case {
        std::optional<std::string> notice;
        std::string line;
    };
    // With a notice period the line is the start date followed by " - (3 months)". Without one,
    // the dash and the brackets go as well.
    const Case cases[] = {{"3 months", day("2025-01-01T12:00:00Z") + " - (3 months)"},
                          {std::nullopt, day("2025-01-01T12:00:00Z")}};
    for (const auto& c : cases) {
        auto shown = sampleDeposit();
        shown.endDate.reset();
        shown.periodOfNotice = c.notice;
        TestHost host(screen(shown));
        // Compares the whole list of texts, so a second text in the line, such as a leftover end
        // date, would fail too.
        EXPECT_EQ(
            subscreen_fixtures::readingTexts(host.find(byIdentifier("time_deposit_date_line")).element()),
            std::vector<std::string>{c.line});
        EXPECT_FALSE(host.exists(byIdentifier("time_deposit_term_progress")));
    }
}

TEST_F(TimeDepositDetails, AnEmptyProductDescriptionLeavesOutTheProductLine) {
    auto shown = sampleDeposit();
    // The description is present but empty. The line is left out altogether, so it takes no room
    // on the card.
    shown.transactionType = TransactionType{"", std::nullopt};
    TestHost host(screen(shown));
    EXPECT_FALSE(host.exists(byIdentifier("time_deposit_product")));
}

TEST_F(TimeDepositDetails, RowsHideWithAbsentValuesAndShowTheRest) {
    TestHost full(screen(sampleDeposit()));
    const auto rows = rowsOf(full);
    // The braced list needs one element type, which is why the plain literals are wrapped in
    // std::string.
    for (const auto& expected :
         {L10n::accounts_time_deposit_contract_section(), L10n::accounts_time_deposit_contract_number(),
          std::string("TD-2025-0042"), L10n::accounts_time_deposit_frequency(), std::string("quarterly"),
          L10n::accounts_time_deposit_next_payment_date_label(), day("2025-04-01T12:00:00Z"),
          L10n::accounts_time_deposit_accounts_section(), std::string("1234-5678.903")})
        EXPECT_TRUE(contains(rows, expected)) << expected;
    EXPECT_FALSE(contains(rows, L10n::accounts_time_deposit_counter_party())) << "no counterparty, no row";

    auto sparse = sampleDeposit();
    // Each change removes or empties one value, and the other rows must not be affected.
    sparse.interest.nextPaymentDate.reset();
    sparse.repaymentAccountNo.reset();
    // The counterparty is present although both its fields are absent. Presence decides about the
    // row, not the text, so this differs from the sample deposit, which has no counterparty and no
    // row.
    sparse.counterParty = CounterParty{std::nullopt, std::nullopt};
    TestHost host(screen(sparse));
    const auto shown = rowsOf(host);
    EXPECT_FALSE(contains(shown, L10n::accounts_time_deposit_next_payment_date_label()));
    EXPECT_FALSE(contains(shown, L10n::accounts_time_deposit_repayment_account()));
    EXPECT_TRUE(contains(shown, L10n::accounts_time_deposit_counter_party()))
        << "an empty counterparty keeps its row";

    auto emptyRepayment = sampleDeposit();
    // An empty account number is still a value, so the row is not hidden as it is when the number
    // is absent.
    emptyRepayment.repaymentAccountNo = "";
    TestHost emptyHost(screen(emptyRepayment));
    const auto emptyRows = rowsOf(emptyHost);
    const auto title =
        std::find(emptyRows.begin(), emptyRows.end(), L10n::accounts_time_deposit_repayment_account());
    // These two checks keep the reads below inside the list: the title must be found, and a text
    // must follow it.
    ASSERT_NE(title, emptyRows.end());
    ASSERT_NE(title + 1, emptyRows.end());
    // No text is drawn for the empty number, so the next text after the title is already the title
    // of the interest account's row.
    EXPECT_EQ(*(title + 1), L10n::accounts_time_deposit_interest_account())
        << "the title stands without a value";
}

TEST_F(TimeDepositDetails, ANegativeAccruedInterestIsDrawnInTheNegativeColour) {
    auto shown = sampleDeposit();
    // The amount -12.5 is written with two decimals. The search leaves out the sign and the
    // currency, so it does not depend on how either is written.
    shown.accruedInterest = Amount(*Decimal::parse("-12.5"), "CHF");
    TestHost host(screen(shown));
    EXPECT_EQ(host.find(byTextContaining("12.50")).foregroundColor(), ColorAssets::semanticNegative500());
}

} // namespace
} // namespace hvk
