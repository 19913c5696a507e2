// The details of a credit: which kinds of credit load what and with which ids, a call with a
// missing id left unsent, the overlay while either load runs, and the three sections' rows for
// a mortgage tranche, a private credit with rates and a current-account credit's amortisations,
// each load's failure in its own section and a later success replacing it.
#include "Credits/CreditsTestSupport.h"
#include "VestrelAccounts/Credits/SingleCreditDetailsView.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace credits_testing;

// Each test builds a view model with make() and either calls loadData() on it directly or shows it
// through screen(), whose appearance starts the loads. The loads then wait in the fake `api` until
// the test answers or fails them, and settle() lets the result reach the model and, when given a
// host, the screen. Sections are read back with sectionTexts().
class CreditDetails : public CreditsTest {
protected:
    // The data defaults to none, which for a mortgage means a credit without a tranche. accounts()
    // is called anew for each model, so a test that swaps `api` has to do so before calling
    // make().
    std::shared_ptr<SingleCreditDetailsViewModel>
    make(const BaseCreditPosition& credit, std::optional<MortgagePositionsWithTranchesData> data = {}) {
        return std::make_shared<SingleCreditDetailsViewModel>(credit, "owner 1", accounts(), std::move(data),
                                                              loading());
    }
    // The view gets a factory that hands out the same model on each call, so a test can read the
    // state of the very model that the screen shows.
    AnyView screen(std::shared_ptr<SingleCreditDetailsViewModel> model) {
        return NavigationStack(AnyView(SingleCreditDetailsView{[model] { return model; }}));
    }
    // A section that is not on screen reads as an empty list, the same as one without texts. Tests
    // that mean absence therefore ask host.exists() instead.
    std::vector<std::string> sectionTexts(TestHost& host, const char* identifier) {
        if (!host.exists(byIdentifier(identifier)))
            return {};
        return subscreen_fixtures::readingTexts(host.find(byIdentifier(identifier)).element());
    }
};

// The first part counts requests by kind of credit, the second compares the ids sent. A private or
// current-account credit makes both loads, a mortgage makes just the amortisation load, and a
// credit without a kind makes neither.
TEST_F(CreditDetails, EachKindOfCreditLoadsWhatItShowsWithItsIds) {
    struct Case {
        const char* name;
        BaseCreditPosition credit;
        // Expected number of requests of each sort after one loadData().
        std::size_t details, amortisations;
    };
    // The last two rows tell kinds left out from kinds set to false: both must load nothing.
    const Case cases[] = {
        {"private credit", credit({.privateCredit = true}), 1, 1},
        {"current-account credit", credit({.currentAccount = true}), 1, 1},
        {"mortgage", credit({.mortgage = true}), 0, 1},
        {"no kind", credit({}), 0, 0},
        {"kinds set false", credit({.mortgage = false, .currentAccount = false, .privateCredit = false}), 0,
         0},
    };
    for (const auto& c : cases) {
        // A fresh fake for each case starts the counts at zero. With a shared one the second case
        // would already find the first case's requests.
        auto fresh = std::make_shared<subscreen_fixtures::FakeAccountsApi>();
        api = fresh;
        auto model = make(c.credit);
        // Creating the model must not ask for the details yet; that waits for loadData().
        EXPECT_TRUE(fresh->creditPositionDetailRequests.empty())
            << c.name << ": nothing before the list shows";
        model->loadData();
        settle();
        EXPECT_EQ(fresh->creditPositionDetailRequests.size(), c.details) << c.name;
        EXPECT_EQ(fresh->amortisationConditionsRequests.size(), c.amortisations) << c.name;
    }

    // The ids are checked on another fresh fake, so index 0 is the request of this model.
    auto fresh = std::make_shared<subscreen_fixtures::FakeAccountsApi>();
    api = fresh;
    auto model = make(credit({.privateCredit = true}));
    model->loadData();
    settle();
    // Stops the test before an empty list is indexed.
    ASSERT_EQ(fresh->creditPositionDetailRequests.size(), 1u);
    EXPECT_EQ(fresh->creditPositionDetailRequests[0],
              (CreditPositionDetailParameters{"owner 1", "credit/1", "position 1", "account 1"}));
    // The amortisation request carries owner, credit and position but no account id, which is why
    // a missing account id holds back just the detail call.
    EXPECT_EQ(fresh->amortisationConditionsRequests[0],
              (CreditAmortisationConditionsParameters{"owner 1", "credit/1", "position 1"}));
}

// The two calls are judged separately: a credit without an account id loses the detail call and
// keeps the amortisation call, while a mortgage without a credit id loses its one call.
TEST_F(CreditDetails, ACallMissingAnIdIsNotSentAndItsSectionShowsTheError) {
    auto noAccount = credit({.privateCredit = true});
    noAccount.accountId.reset();
    auto model = make(noAccount);
    // No loadData() here: showing the screen starts the loads.
    TestHost host(screen(model));
    settle(host);
    EXPECT_TRUE(api->creditPositionDetailRequests.empty());
    ASSERT_EQ(api->amortisationConditionsRequests.size(), 1u) << "the other call has all its ids";
    // The error is raised without any request having been sent, so its type is what tells it from
    // a failure answered by the server.
    EXPECT_TRUE(model->creditPositionDetailsError.value()->is<MissingCreditIdError>());
    // The section also holds its heading, so the error text is searched for among the texts rather
    // than compared with the whole list.
    const auto interest = sectionTexts(host, "credit_details_interest");
    EXPECT_NE(std::find(interest.begin(), interest.end(), L10n::lm_details_interest_conditions_error()),
              interest.end());

    auto noCredit = credit({.mortgage = true});
    noCredit.creditId.reset();
    auto mortgage = make(noCredit);
    mortgage->loadData();
    settle();
    // The fake is still the one used above, so the count of 1 is the private credit's request and
    // the mortgage has added none.
    EXPECT_EQ(api->amortisationConditionsRequests.size(), 1u);
    EXPECT_TRUE(mortgage->creditAmortisationConditionsError.value());
}

// One flag covers two loads. It is true while both run, still true after the details arrive, and
// false once the amortisation answer is in as well. Clearing it at the first answer would uncover
// a half-filled screen.
TEST_F(CreditDetails, TheOverlayStaysUntilBothLoadsHaveEnded) {
    auto model = make(credit({.privateCredit = true}));
    model->loadData();
    settle();
    EXPECT_TRUE(model->isLoading.value());
    // An answer without rates still ends the load; what it contains does not matter to the
    // overlay.
    api->creditPositionDetails.answer(detailAnswer({}));
    settle();
    EXPECT_TRUE(model->isLoading.value()) << "the amortisation load still runs";
    api->amortisationConditions.answer(amortisationAnswer(std::vector<CreditAmortisationCondition>{}));
    settle();
    EXPECT_FALSE(model->isLoading.value());
}

// A mortgage takes its interest rows from the tranche handed to the model, so they appear although
// no detail request is ever made.
TEST_F(CreditDetails, AMortgageTrancheShowsItsDataAndInterestWithoutAnInterestLoad) {
    auto model = make(credit({.mortgage = true}), trancheData("1.5"));
    TestHost host(screen(model));
    settle(host);
    EXPECT_TRUE(api->creditPositionDetailRequests.empty());
    // An answer whose list is absent is a success with nothing to show: the load ends and the
    // amortisation section stays away.
    api->amortisationConditions.answer(amortisationAnswer(std::nullopt));
    settle(host);

    const auto product = sectionTexts(host, "credit_details_product");
    // The section's heading comes first, then each label followed by its value. Comparing the
    // whole list also catches a row too many or in the wrong place.
    const std::vector<std::string> expectedProduct{L10n::lm_details_product_info_label(),
                                                   L10n::lm_details_product_name(),
                                                   "Tranche 1",
                                                   L10n::lm_details_balance(),
                                                   Amount(Decimal(-250000), "CHF").description(),
                                                   L10n::generic_iban(),
                                                   "CH93 0000 MORTGAGE",
                                                   L10n::lm_details_account_number(),
                                                   "100.471.801",
                                                   L10n::lm_details_term_of_maturity(),
                                                   "10 Jahre"};
    EXPECT_EQ(product, expectedProduct);
    const auto interest = sectionTexts(host, "credit_details_interest");
    // The tranche's rate of 1.5 is written with a sign and two decimals, \"+1.50 %\", followed by
    // the due date and the periodicity.
    const std::vector<std::string> expectedInterest{
        L10n::lm_details_interest_conditions_label(),
        L10n::lm_details_annual_interest_rate(),
        "+1.50 %",
        L10n::lm_details_due_date(),
        dayMonthYearText(subscreen_fixtures::at("2032-03-31T00:00:00Z")),
        L10n::lm_details_interest_periodicity(),
        "Vierteljährlich"};
    EXPECT_EQ(interest, expectedInterest);
    EXPECT_FALSE(host.exists(byIdentifier("credit_details_amortisation"))) << "an answer without a list";

    // Zero carries no plus sign: \"0\" reads \"0.00 %\". The text comes from the tranche data
    // alone, so this model needs neither a load nor a screen.
    EXPECT_EQ(make(credit({.mortgage = true}), trancheData("0"))->mortgageAnnualInterestRate(), "0.00 %");
    auto withoutData = make(credit({.mortgage = true}));
    // The values are joined by \"or\", so a single one that is present fails the check.
    EXPECT_FALSE(withoutData->productName() || withoutData->trancheBalance() ||
                 withoutData->accountNumber() || withoutData->iban() || withoutData->termOfMaturity());
    // A private credit with no rates and no error hides this section, as the next test shows; a
    // mortgage keeps it even when it has nothing to list.
    EXPECT_FALSE(withoutData->hidesInterestConditions())
        << "a mortgage's interest section stays, without rows";
}

// Of the four rates answered, two are listed. The one without a type and the one without a
// percentage are dropped, and the rest keep the order of the answer.
TEST_F(CreditDetails, RatesWithTypeAndPercentageAreListedThenDueDateAndPeriodicity) {
    auto model = make(credit({.privateCredit = true}));
    TestHost host(screen(model));
    settle(host);
    // This rate gets a scale from 0 to 50000 CHF, whose text is appended to its label. The last
    // rate has neither a scale nor a suffix.
    InterestRate scaled = rate(InterestType::debit, "1.85", "p.a.");
    scaled.interestScale = InterestScale{Amount(Decimal(0), "CHF"), Amount(Decimal(50000), "CHF")};
    api->creditPositionDetails.answer(detailAnswer(
        {scaled, rate(std::nullopt, "2", "p.a."), rate(InterestType::creditCommission, std::nullopt, "p.a."),
         rate(InterestType::credit, "0.1", std::nullopt)}));
    api->amortisationConditions.answer(amortisationAnswer(std::nullopt));
    settle(host);
    const auto interest = sectionTexts(host, "credit_details_interest");
    // The separating space stays when the part after it is missing: the credit rate has no scale,
    // so its label ends in a space, and no suffix, so its percentage does too. Due date and
    // periodicity follow once, after the rates.
    const std::vector<std::string> expected{
        L10n::lm_details_interest_conditions_label(),
        L10n::accounts_account_data_account_debit_interest_rate_label() + " " + scaled.scaleLabel(),
        Percent(*Decimal::parse("1.85"), 1).description() + " p.a.",
        L10n::accounts_account_data_account_credit_interest_rate_label() + " ",
        Percent(*Decimal::parse("0.1"), 1).description() + " ",
        L10n::lm_details_due_date(),
        dayMonthYearText(subscreen_fixtures::at("2032-03-31T00:00:00Z")),
        L10n::lm_details_interest_periodicity(),
        "Vierteljährlich"};
    EXPECT_EQ(interest, expected);
    EXPECT_FALSE(host.exists(byIdentifier("credit_details_amortisation")));

    // This model is driven without a screen. Its amortisation load is left unanswered, since
    // hiding the interest section depends on the rates and the detail error.
    auto empty = make(credit({.privateCredit = true}));
    empty->loadData();
    settle();
    api->creditPositionDetails.answer(detailAnswer({}));
    settle();
    EXPECT_TRUE(empty->hidesInterestConditions()) << "no rates and no error";
}

// Two conditions are answered to show what varies between them: the first names a debit account
// that resolves to an IBAN, the second one that does not. A private credit follows as the
// counterpart that does have a due date.
TEST_F(CreditDetails, AmortisationsOfACurrentAccountCreditHaveNoDueDateAndShowTheDebitAccountsIban) {
    auto model = make(credit({.currentAccount = true}));
    TestHost host(screen(model));
    settle(host);
    api->creditPositionDetails.answer(detailAnswer({rate(InterestType::debit, "4.5", "p.a.")}));
    api->amortisationConditions.answer(amortisationAnswer(std::vector{
        condition("Direkte Amortisation", "1234-5678.901"), condition("Indirekte Amortisation", "unknown")}));
    settle(host);
    const auto texts = sectionTexts(host, "credit_details_amortisation");
    const auto balance = Amount(Decimal(4200), "CHF").description();
    // The rows of both conditions run on under one heading. \"1234-5678.901\" turns into its
    // account's IBAN, while \"unknown\" finds no account and loses the whole debit account row,
    // label included. The balance of 4200 CHF closes each block, and neither block has a due date.
    const std::vector<std::string> expected{L10n::lm_details_amortisation_conditions_label(),
                                            L10n::lm_details_amortisation_type(),
                                            "Direkte Amortisation",
                                            L10n::lm_details_amortisation_amount(),
                                            Amount(Decimal(1500), "CHF").description(),
                                            L10n::lm_details_amortisation_periodicity(),
                                            "Halbjährlich",
                                            L10n::lm_details_debit_account(),
                                            "CH9300762011623852957",
                                            L10n::lm_details_balance(),
                                            balance,
                                            L10n::lm_details_amortisation_type(),
                                            "Indirekte Amortisation",
                                            L10n::lm_details_amortisation_amount(),
                                            Amount(Decimal(1500), "CHF").description(),
                                            L10n::lm_details_amortisation_periodicity(),
                                            "Halbjährlich",
                                            L10n::lm_details_balance(),
                                            balance};
    EXPECT_EQ(texts, expected);
    const auto product = sectionTexts(host, "credit_details_product");
    // The term of maturity belongs to a tranche, so its label must be missing here and not stand
    // there without a value.
    EXPECT_EQ(std::find(product.begin(), product.end(), L10n::lm_details_term_of_maturity()), product.end());
    const auto interest = sectionTexts(host, "credit_details_interest");
    EXPECT_NE(std::find(interest.begin(), interest.end(), L10n::lm_details_due_date()), interest.end())
        << "the interest due date still shows";

    // A second model and host on the same fake: with a private credit the amortisation rows do
    // include the due date.
    auto privateCredit = make(credit({.privateCredit = true}));
    TestHost other(screen(privateCredit));
    settle(other);
    api->creditPositionDetails.answer(detailAnswer({}));
    api->amortisationConditions.answer(
        amortisationAnswer(std::vector{condition("Direkte Amortisation", "x")}));
    settle(other);
    const auto withDate = sectionTexts(other, "credit_details_amortisation");
    EXPECT_NE(std::find(withDate.begin(), withDate.end(), L10n::lm_details_due_date()), withDate.end());
}

// Two rounds with the outcomes swapped. First the details succeed and the amortisations fail, then
// the reverse, so each section is seen both gaining and losing its error.
TEST_F(CreditDetails, EachFailureShowsInItsOwnSectionUntilALaterLoadSucceeds) {
    auto model = make(credit({.privateCredit = true}));
    TestHost host(screen(model));
    settle(host);
    api->creditPositionDetails.answer(detailAnswer({rate(InterestType::debit, "1.85", "p.a.")}));
    api->amortisationConditions.fail(subscreen_fixtures::apiError(500, "down"));
    settle(host);
    auto amortisation = sectionTexts(host, "credit_details_amortisation");
    EXPECT_NE(
        std::find(amortisation.begin(), amortisation.end(), L10n::lm_details_amortisation_conditions_error()),
        amortisation.end());
    auto interest = sectionTexts(host, "credit_details_interest");
    // The amortisation failure must not leak into the interest section.
    EXPECT_EQ(std::find(interest.begin(), interest.end(), L10n::lm_details_interest_conditions_error()),
              interest.end());

    // The screen comes back: both load again; a failed detail load now hides the kept rates.
    model->loadData();
    settle(host);
    api->creditPositionDetails.fail(subscreen_fixtures::apiError(500, "down"));
    api->amortisationConditions.answer(
        amortisationAnswer(std::vector{condition("Direkte Amortisation", "x")}));
    settle(host);
    interest = sectionTexts(host, "credit_details_interest");
    EXPECT_NE(std::find(interest.begin(), interest.end(), L10n::lm_details_interest_conditions_error()),
              interest.end());
    // With the error shown, the due date is gone too, so the error replaces the rows instead of
    // standing above them.
    EXPECT_EQ(std::find(interest.begin(), interest.end(), L10n::lm_details_due_date()), interest.end());
    // The model still holds the rates of the first round; the view alone decides not to show them
    // while the error is set.
    ASSERT_TRUE(model->interestRates.value()) << "a failure keeps the last rates";
    amortisation = sectionTexts(host, "credit_details_amortisation");
    // The new list takes the place of the error that this section showed after the first round.
    EXPECT_NE(std::find(amortisation.begin(), amortisation.end(), "Direkte Amortisation"),
              amortisation.end());
    // The product section does not depend on either outcome: it is still there after a failure of
    // each load.
    const auto product = sectionTexts(host, "credit_details_product");
    EXPECT_NE(std::find(product.begin(), product.end(), "Privatkredit"), product.end());
}

// Each word gets a capital first letter and the rest in lower case, so \"HALBJÄHRLICH\" becomes
// \"Halbjährlich\". A full stop starts a new word, which gives \"P.A.\", a digit stays as it is,
// and umlauts change case like other letters.
TEST(CreditTexts, CapitalizedStartsEveryWordInUpperCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"vierteljährlich", "Vierteljährlich"},
        {"HALBJÄHRLICH", "Halbjährlich"},
        {"p.a.", "P.A."},
        {"every 3 months", "Every 3 Months"},
        {"", ""},
        {"ärger über öl", "Ärger Über Öl"},
    };
    // Held until the test ends, so that each conversion in the loop runs inside the same locale
    // scope.
    subscreen_fixtures::LocaleAndTimeZoneScope scope;
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(capitalized(text), expected) << text;
}

} // namespace
} // namespace hvk
