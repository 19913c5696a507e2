// The rows of a credit and the single credit overview: each amount shown once in the order
// the row's table gives, the tranche block, a credit that is no mortgage shown at once without
// a load, a mortgage's tranches grouped by position in both forms, the banner of a failed load,
// a missing id left unsent, and a tranche row opening the details with its tranche.
#include "Credits/CreditsTestSupport.h"
#include "VestrelAccounts/Credits/CreditListItems.h"
#include "VestrelAccounts/Credits/SingleCreditOverviewView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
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

// The lead is the available amount, failing that the balance, failing that the limit. What is left
// follows as text, limit before balance. With all three set, available leads and limit and balance
// follow; with balance and limit, balance leads and just the limit follows, so the leading amount
// is not repeated.
TEST(CreditAmountLinesOf, ShowEachAmountOnceInTheTablesOrder) {
    subscreen_fixtures::SubscreenEnvironment environment;
    // Three different values, one of them negative, so that a mix-up of two amounts shows.
    const Amount available(Decimal(1), "CHF"), balance(Decimal(-2), "CHF"), limit(Decimal(3), "CHF");
    const auto availableLabel = L10n::lm_single_credit_available_prefix("");
    const auto balanceLabel = L10n::lm_single_credit_balance_prefix("");
    const auto limitLabel = L10n::lm_single_credit_limit_prefix("");
    // A following line is one finished text with its amount in it, whereas the lead keeps label
    // and amount apart.
    const auto limitText = L10n::lm_single_credit_limit_prefix(limit.description());
    const auto balanceText = L10n::lm_single_credit_balance_prefix(balance.description());
    struct Case {
        // Whether available, balance and limit are set. The eight cases below are all the
        // combinations of the three.
        bool a, b, l;
        std::optional<std::pair<std::string, Amount>> lead;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {true, true, true, std::pair{availableLabel, available}, {limitText, balanceText}},
        {true, false, true, std::pair{availableLabel, available}, {limitText}},
        {true, true, false, std::pair{availableLabel, available}, {balanceText}},
        {true, false, false, std::pair{availableLabel, available}, {}},
        {false, true, true, std::pair{balanceLabel, balance}, {limitText}},
        {false, true, false, std::pair{balanceLabel, balance}, {}},
        {false, false, true, std::pair{limitLabel, limit}, {}},
        {false, false, false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // The three amounts are overwritten for each case, so whatever credit() fills in for them
        // has no effect.
        auto position = credit({});
        position.available = c.a ? std::optional(available) : std::nullopt;
        position.balance = c.b ? std::optional(balance) : std::nullopt;
        position.limit = c.l ? std::optional(limit) : std::nullopt;
        const auto lines = CreditAmountLines::of(BaseCredit(position));
        // Names the case by its flags: \"101\" means available and limit without a balance.
        const auto label = std::to_string(c.a) + std::to_string(c.b) + std::to_string(c.l);
        // Has to stop the test on a mismatch, because the lead is dereferenced next.
        ASSERT_EQ(lines.lead.has_value(), c.lead.has_value()) << label;
        if (c.lead) {
            EXPECT_EQ(lines.lead->label, c.lead->first) << label;
            EXPECT_EQ(lines.lead->amount, c.lead->second) << label;
        }
        EXPECT_EQ(lines.texts, c.texts) << label;
    }
}

// Joins the texts of each element with this identifier in the order found, so several rows read as
// one flat list. With no such element the list is empty.
std::vector<std::string> texts(TestHost& host, const char* identifier) {
    std::vector<std::string> all;
    for (const auto& found : host.findAll(byIdentifier(identifier))) {
        auto some = subscreen_fixtures::readingTexts(found.element());
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

// The separator \"|\" belongs between amount and term, so it appears when both are there and goes
// when either is missing. The details cell depends on the row having a credit, with or without
// those figures.
TEST(CreditListItemRows, ATrancheShowsItsFiguresAndOnlyAPositionHasADetailsCell) {
    subscreen_fixtures::SubscreenEnvironment environment;
    const auto amount = Amount(Decimal(-250000), "CHF").description();
    struct Case {
        const char* name;
        // Just its presence counts: without it the amount is removed from the tranche, and
        // otherwise the one from trancheData() stays.
        std::optional<const char*> amount;
        bool term;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        {"amount and term", "-250000", true, {"Tranche 1", "+1.62 %", amount, "|", "10 Jahre"}},
        {"amount only", "-250000", false, {"Tranche 1", "+1.62 %", amount}},
        {"term only", std::nullopt, true, {"Tranche 1", "+1.62 %", "10 Jahre"}},
    };
    for (const auto& c : cases) {
        auto data = trancheData("1.62");
        if (!c.amount)
            data.tranche.amount.reset();
        // The term sits inside the tranche's condition, which trancheData() has to fill for this
        // line to be valid.
        if (!c.term)
            data.tranche.condition->termOfMaturity.reset();
        TestHost host(
            NavigationStack(AnyView(CreditListItem{.baseCreditInfo = BaseCredit(credit({.mortgage = true})),
                                                   .mortgagePositionsWithTranchesData = data})));
        EXPECT_EQ(texts(host, "credit_tranche"), c.figures) << c.name;
        EXPECT_TRUE(host.exists(byIdentifier("credit_details_cell"))) << c.name;
    }
    TestHost empty(
        NavigationStack(AnyView(CreditListItem{.baseCreditInfo = BaseCredit(credit({.mortgage = true}))})));
    EXPECT_TRUE(texts(empty, "credit_tranche").empty()) << "a mortgage without tranche data";
    // A row without any credit: neither the cell that opens the details nor an amount may appear.
    TestHost none(NavigationStack(AnyView(CreditListItem{})));
    EXPECT_FALSE(none.exists(byIdentifier("credit_details_cell")));
    EXPECT_TRUE(texts(none, "credit_amounts").empty());
}

// make() already starts the load of a mortgage's tranches, so tests settle and answer it with or
// without a screen. screen() then shows the same model in one of two forms.
class CreditOverview : public CreditsTest {
protected:
    std::shared_ptr<SingleCreditOverviewViewModel> make(const BaseCreditPosition& position) {
        return std::make_shared<SingleCreditOverviewViewModel>(position, "owner 1", accounts(), loading());
    }
    // With `embed` true the overview stands alone as a screen with its own title; with false it
    // supplies its sections to a surrounding List.
    AnyView screen(std::shared_ptr<SingleCreditOverviewViewModel> model, bool embed) {
        AnyView overview(SingleCreditOverviewView{[model] { return model; }, embed});
        return NavigationStack(embed ? overview : List({overview}));
    }
};

// The row is built from the credit itself, so it is ready without an answer and looks the same in
// both forms.
TEST_F(CreditOverview, ACreditThatIsNoMortgageIsOneRowWithoutALoad) {
    auto model = make(credit({.privateCredit = true}));
    settle();
    EXPECT_TRUE(api->mortgagePositionsRequests.empty());
    EXPECT_FALSE(model->isLoading.value());
    for (bool embed : {true, false}) {
        TestHost host(screen(model, embed));
        settle(host);
        EXPECT_EQ(host.findAll(byIdentifier("credit_list_item")).size(), 1u) << embed;
        EXPECT_TRUE(host.exists(byText("KREDITE"))) << "the credit's category heads the row";
        const auto& header = host.find(byIdentifier("credit_section_header")).element();
        EXPECT_EQ(header.background, ColorAssets::backgroundDefault()) << embed;
        // The attribute is absent when the background was never extended, so its presence is
        // checked before its value is read.
        const auto* edges = header.attribute("ignoresSafeArea");
        ASSERT_TRUE(edges) << "the header's background stops at the safe area";
        EXPECT_EQ(*edges, std::to_string(Edges::all.bits));
    }
}

// One answer is read in both forms: grouped under each position's category inside a list, and as a
// single section on its own screen.
TEST_F(CreditOverview, AMortgageListsItsTranchesByPositionInAnswerOrder) {
    auto model = make(credit({.mortgage = true}));
    settle();
    ASSERT_EQ(api->mortgagePositionsRequests.size(), 1u) << "the load starts with the view model";
    EXPECT_EQ(api->mortgagePositionsRequests[0],
              (MortgagePositionsWithTranchesParameters{"owner 1", "credit/1"}));
    EXPECT_TRUE(model->isLoading.value());
    // Three shapes of position: two tranches with a category, no tranches at all, and one tranche
    // without a category. M1 stands before M0, so sorting by id would show up as a change of
    // order.
    api->mortgagePositions.answer(mortgageAnswer(std::vector{
        mortgagePosition("M1", "Festhypotheken", std::vector{tranche("T1", "1.62"), tranche("T2", "1.38")}),
        mortgagePosition("M0", "Leer", std::vector<Tranche>{}),
        mortgagePosition("M2", std::nullopt, std::vector{tranche("T3", "1.45")}),
    }));
    settle();
    EXPECT_FALSE(model->isLoading.value());

    TestHost embedded(screen(model, false));
    settle(embedded);
    // Five texts for each tranche, in the order T1, T2, T3. The empty position between them leaves
    // no gap.
    EXPECT_EQ(texts(embedded, "credit_tranche"),
              (std::vector<std::string>{
                  "T1", "+1.62 %", Amount(Decimal(-250000), "CHF").description(), "|", "10 Jahre", "T2",
                  "+1.38 %", Amount(Decimal(-250000), "CHF").description(), "|", "10 Jahre", "T3", "+1.45 %",
                  Amount(Decimal(-250000), "CHF").description(), "|", "10 Jahre"}));
    EXPECT_TRUE(embedded.exists(byText("FESTHYPOTHEKEN")));
    EXPECT_FALSE(embedded.exists(byText("LEER"))) << "a position without tranches shows nothing";
    EXPECT_TRUE(embedded.exists(byText("KREDITE"))) << "a position without category takes the credit's";

    // A second host on the model that is already loaded; the rows appear without another answer.
    TestHost screenForm(screen(model, true));
    settle(screenForm);
    // Two tranches from M1, none from M0 and one from M2 make three rows.
    EXPECT_EQ(screenForm.findAll(byIdentifier("credit_list_item")).size(), 3u);
    EXPECT_FALSE(screenForm.exists(byText("FESTHYPOTHEKEN")))
        << "one section headed by the credit's category";
    EXPECT_TRUE(screenForm.exists(byText("KREDITE")));
    // The last navigation bar belongs to the screen on top, so this same lookup gives the
    // overview's title now and the details' title after the tap.
    EXPECT_EQ(screenForm.findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::lm_single_credit_title());

    // A tranche row opens the details of that tranche.
    screenForm.findAll(byIdentifier("credit_details_cell"))[1].tap();
    settle(screenForm);
    EXPECT_EQ(screenForm.findAll(byKind(ElementKind::navigationBar)).back().text(), L10n::generic_details());
    EXPECT_TRUE(screenForm.exists(byText("T2")));
    // The opened details load their amortisations; for a mortgage that is the one load they make.
    EXPECT_EQ(api->amortisationConditionsRequests.size(), 1u);
}

// The banner stands in place of the rows, so a failure cannot be taken for a mortgage without
// tranches.
TEST_F(CreditOverview, AFailedLoadShowsTheBannerInsteadOfRows) {
    auto model = make(credit({.mortgage = true}));
    TestHost host(screen(model, true));
    settle(host);
    api->mortgagePositions.fail(subscreen_fixtures::apiError(500, "down"));
    settle(host);
    EXPECT_TRUE(model->showMortgagePositionsError.value());
    EXPECT_TRUE(host.exists(byIdentifier("credit_tranches_error")));
    EXPECT_TRUE(host.exists(byText(L10n::generic_important_note())));
    EXPECT_FALSE(host.exists(byIdentifier("credit_list_item")));
}

// The missing id ends in the same error state as a failed load, though nothing was sent. No answer
// is needed, so settling once is enough.
TEST_F(CreditOverview, AMortgageWithoutCreditIdIsNotRequested) {
    auto position = credit({.mortgage = true});
    position.creditId.reset();
    auto model = make(position);
    settle();
    EXPECT_TRUE(api->mortgagePositionsRequests.empty());
    EXPECT_TRUE(model->showMortgagePositionsError.value());
}

// The provider's output going back to nothing must not empty the list that the model already
// holds.
TEST_F(CreditOverview, RowsAlreadyShownStayWhenTheSessionEnds) {
    auto model = make(credit({.mortgage = true}));
    settle();
    // Makes sure that a load is waiting before it is answered.
    ASSERT_EQ(api->mortgagePositions.subjects.size(), 1u);
    api->mortgagePositions.answer(
        mortgageAnswer(std::vector{mortgagePosition("M1", "F", std::vector{tranche("T1", "1")})}));
    settle();
    ASSERT_EQ(model->mortgagePositionsWithTranches.value().size(), 1u);
    // Clears the output directly, which stands for the end of the session; no new load or failure
    // is involved.
    model->mortgagePositionsWithTranchesProvider->output = std::nullopt;
    settle();
    EXPECT_EQ(model->mortgagePositionsWithTranches.value().size(), 1u);
}

} // namespace
} // namespace hvk
