// The credit blocks of the financial overview and the credit line's positions: which body the
// single credits section shows, where its label and totals go, the credit lines section's error
// and rows, and how the positions list groups, splits by limit and takes the server's totals,
// keeping one position for each mortgage credit.
#include "Credits/CreditsTestSupport.h"
#include "VestrelAccounts/Credits/CreditLinePositionsListView.h"
#include "VestrelAccounts/Credits/CreditLinesSection.h"
#include "VestrelAccounts/Credits/SingleCreditsSection.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace credits_testing;

// Starts from a private credit with the mortgage flag unset, so a test that needs a mortgage sets
// it afterwards. The id also goes into the product description, which lets productTexts tell the
// rows apart: named("A") reads "Kredit A" on screen.
BaseCreditPosition named(std::string id) {
    auto position = credit({.privateCredit = true});
    position.id = id;
    position.productDescription = "Kredit " + id;
    return position;
}

// The balance defaults to -100 whatever the positions are, so group({}) is a group without
// positions that still carries a total. Passing std::nullopt leaves the total unset. The text is
// parsed and dereferenced at once, so it must be a valid number.
GroupedPosition group(std::vector<BaseCreditPosition> positions,
                      std::optional<const char*> totalBalance = "-100") {
    GroupedPosition made;
    made.positions = std::move(positions);
    if (totalBalance) {
        Total total;
        total.balance = Amount(*Decimal::parse(*totalBalance), "CHF");
        made.total = total;
    }
    return made;
}

// Passing std::nullopt stands for an answer without a list of groups, which is a different case
// from a list that is empty.
SingleCreditsWrapper wrapper(std::optional<std::vector<GroupedPosition>> groups) {
    SingleCreditsWrapper made;
    made.customerId = "owner 1";
    made.groupedPositions = std::move(groups);
    return made;
}

class CreditSections : public CreditsTest {
protected:
    // The three flags follow each other as plain bools, in the order loading, show, error.
    // Accounts and loading come from the fixture, so a credit opened from this model asks the fake
    // API.
    std::shared_ptr<SingleCreditsSectionViewModel> single(std::vector<SingleCreditsWrapper> wrappers,
                                                          bool loadingAssets, bool show, bool error) {
        return std::make_shared<SingleCreditsSectionViewModel>(std::move(wrappers), accounts(), loadingAssets,
                                                               "owner 1", show, error, loading());
    }
    // The navigation stack gives a tapped row somewhere to push its screen; the list alone would
    // be enough only for reading rows.
    AnyView list(AnyView section) { return NavigationStack(List({std::move(section)})); }
    // Reads the product descriptions in the order in which the host finds the rows, so a
    // comparison also checks how the section sorted them.
    std::vector<std::string> productTexts(TestHost& host) {
        std::vector<std::string> out;
        // Takes the first text of a row, which is the product description here. A row without any
        // text would break front().
        for (const auto& row : host.findAll(byIdentifier("single_credit_item")))
            out.push_back(subscreen_fixtures::readingTexts(row.element()).front());
        return out;
    }
};

// The same single credit is passed in each case, so the flags alone decide which body appears.
TEST_F(CreditSections, TheSingleCreditsBodyIsLoadingThenCreditsThenError) {
    const std::vector wrappers{wrapper(std::vector{group({named("A")})})};
    struct Case {
        const char* name;
        bool loadingAssets, show, error;
        bool loadingRow, rows, errorRow;
    };
    // The rows overlap on purpose. The first sets all three flags and expects only the loading
    // row, and the second sets show and error and expects only the credits. Together they fix the
    // priority loading, credits, error.
    const Case cases[] = {
        {"loading wins", true, true, true, true, false, false},
        {"credits over error", false, true, true, false, true, false},
        {"error", false, false, true, false, false, true},
        {"nothing", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        TestHost host(
            list(AnyView(SingleCreditsSection{single(wrappers, c.loadingAssets, c.show, c.error)})));
        settle(host);
        EXPECT_EQ(host.exists(byIdentifier("single_credits_loading")), c.loadingRow) << c.name;
        EXPECT_EQ(host.exists(byIdentifier("single_credit_item")), c.rows) << c.name;
        EXPECT_EQ(host.exists(byIdentifier("single_credits_error")), c.errorRow) << c.name;
        // The label goes with credits and with the error, but is absent while loading and when
        // there is nothing to show.
        EXPECT_EQ(host.exists(byIdentifier("single_credits_label")), c.rows || c.errorRow) << c.name;
    }
}

TEST_F(CreditSections, GroupsOfSeveralComeFirstWithTheirTotalsAndTheLabelOnce) {
    // This group has a total whose balance, the second member, is empty while the first is 5 CHF.
    // It separates "has a total" from "has a balance to show".
    auto withoutBalance = group({named("B1"), named("B2"), named("B3")}, std::nullopt);
    withoutBalance.total =
        Total{Amount(Decimal(5), "CHF"), std::nullopt, std::nullopt, SanityValue::dataComplete};
    // The first wrapper mixes a single, a group of three, an empty group and another group of
    // three. The second has no list and the third holds one more single. S1 stands before the A
    // group here, so the order expected below can only come from the model.
    auto model = single(
        {wrapper(std::vector{group({named("S1")}), group({named("A1"), named("A2"), named("A3")}, "-600"),
                             group({}), withoutBalance}),
         wrapper(std::nullopt), wrapper(std::vector{group({named("S2")})})},
        false, true, false);
    // Groups A and B count as groups of several, S1 and S2 as singles. The empty group lands in
    // neither list, and the wrapper without a list adds nothing.
    EXPECT_EQ(model->multiPositionGroups().size(), 2u);
    EXPECT_EQ(model->singlePositions().size(), 2u);
    TestHost host(list(AnyView(SingleCreditsSection{model})));
    settle(host);
    // Both groups come before the singles, and S1 and S2 are joined although they come from
    // different wrappers. Within each block the order of the answer is kept.
    EXPECT_EQ(productTexts(host),
              (std::vector<std::string>{"Kredit A1", "Kredit A2", "Kredit A3", "Kredit B1", "Kredit B2",
                                        "Kredit B3", "Kredit S1", "Kredit S2"}));
    EXPECT_EQ(host.findAll(byIdentifier("single_credits_label")).size(), 1u);
    // The one total row belongs to group A with its -600. The groups of S1 and S2 also carry a
    // total, the default -100, but a group of one gets no total row.
    EXPECT_EQ(host.findAll(byText(L10n::lm_financial_overview_total_lombard_credit())).size(), 1u)
        << "a total without balance makes no row";
    // The null pointer stands for the block of singles. It gets the header only when no group of
    // several comes before it, as singlesOnly shows below, and so the label appears once in either
    // case.
    EXPECT_TRUE(model->showHeader(&model->multiPositionGroups().front()));
    EXPECT_FALSE(model->showHeader(nullptr));

    auto singlesOnly =
        single({wrapper(std::vector{group({named("S1")}), group({named("S2")})})}, false, true, false);
    EXPECT_TRUE(singlesOnly->showHeader(nullptr));
    TestHost singles(list(AnyView(SingleCreditsSection{singlesOnly})));
    settle(singles);
    EXPECT_EQ(singles.findAll(byIdentifier("single_credits_label")).size(), 1u);
    EXPECT_FALSE(singles.exists(byText(L10n::lm_financial_overview_total_lombard_credit())));

    // The show flag is set, yet the only group is empty. The label must then stay away too, or it
    // would head a block without rows.
    auto none = single({wrapper(std::vector{group({})})}, false, true, false);
    TestHost empty(list(AnyView(SingleCreditsSection{none})));
    settle(empty);
    EXPECT_FALSE(empty.exists(byIdentifier("single_credits_label")));
    EXPECT_FALSE(empty.exists(byIdentifier("single_credit_item")));
}

TEST_F(CreditSections, ASingleCreditOpensItsOverviewScreen) {
    auto position = named("A");
    // The mortgage flag makes the opened overview ask for mortgage positions, and that request is
    // what the test counts.
    position.mortgage = true;
    TestHost host(list(AnyView(
        SingleCreditsSection{single({wrapper(std::vector{group({position})})}, false, true, false)})));
    settle(host);
    EXPECT_TRUE(api->mortgagePositionsRequests.empty()) << "the overview loads only when it opens";
    host.find(byIdentifier("single_credit_item")).tap();
    settle(host);
    // The pushed screen adds its own navigation bar behind the one of the list, so the last bar
    // found is that of the screen now on top.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(), L10n::lm_single_credit_title());
    EXPECT_EQ(api->mortgagePositionsRequests.size(), 1u);
}

// The credit id defaults to the same "credit/1" for each position, so positions that are no
// mortgage share it unless a test says otherwise. A mortgage test passes its own id, because that
// id decides which positions belong to one credit.
CreditLinesCreditPosition linePosition(std::string id, std::optional<CreditLimitType> type,
                                       bool mortgage = false, std::string creditId = "credit/1") {
    CreditLinesCreditPosition made;
    made.id = std::move(id);
    made.creditId = std::move(creditId);
    made.productDescription = "Position";
    made.category = "Baukredit";
    made.mortgage = mortgage;
    made.limitType = type;
    // Each position has a balance of -10, so a total added up from positions would give -10 or -20
    // and could not be mistaken for the group totals the tests pass in.
    made.balance = Amount(Decimal(-10), "CHF");
    return made;
}

// Positions and balance can be left out independently: a group may have a total but no list, or a
// list but no total.
CreditLineGroupedPosition lineGroup(std::optional<std::vector<CreditLinesCreditPosition>> positions,
                                    std::optional<const char*> balance) {
    CreditLineGroupedPosition made;
    made.positions = std::move(positions);
    if (balance)
        made.total = Total{std::nullopt, Amount(*Decimal::parse(*balance), "CHF"), std::nullopt,
                           SanityValue::dataComplete};
    return made;
}

// Without a second argument the line has a balance of -62500 and a limit of 150000, with the
// available amount left empty. A line without a total needs an explicit std::nullopt.
CreditLine line(std::optional<std::vector<CreditLineGroupedPosition>> groups,
                std::optional<Total> total = Total{std::nullopt, Amount(Decimal(-62500), "CHF"),
                                                   Amount(Decimal(150000), "CHF"),
                                                   SanityValue::dataComplete}) {
    CreditLine made;
    made.groupedPositions = std::move(groups);
    made.total = std::move(total);
    return made;
}

// Keeps one inner list for each group, so a group without positions shows up as an empty list
// instead of vanishing. A position without id is written as "-".
std::vector<std::vector<std::string>> ids(const CreditLinePositionsListViewModel& model) {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : model.groupedCreditLinePositions.value()) {
        out.emplace_back();
        for (const auto& position : group)
            out.back().push_back(position.id.value_or("-"));
    }
    return out;
}

// Mortgages are gathered into a group of their own at the front, one for each credit id, and the
// remaining positions stay in their server groups. F1, N and X1 share "credit/1" and all stay, so
// the id removes duplicates among mortgages only.
TEST_F(CreditSections, PositionsAreSplitByLimitAndEachMortgageCreditAppearsOnce) {
    // M1 and M2 share "hyp-1" across two groups, so duplicates have to be found over the whole
    // line and not just within a group. The middle group has no list: it adds no empty group to
    // the result, and its -1 ends up in neither total.
    CreditLinePositionsListViewModel model(
        line(std::vector{lineGroup(std::vector{linePosition("F1", CreditLimitType::float_),
                                               linePosition("M1", CreditLimitType::fix, true, "hyp-1"),
                                               linePosition("N", std::nullopt)},
                                   "-50"),
                         lineGroup(std::nullopt, "-1"),
                         lineGroup(std::vector{linePosition("M2", CreditLimitType::fix, true, "hyp-1"),
                                               linePosition("M3", CreditLimitType::float_, true, "hyp-2"),
                                               linePosition("X1", CreditLimitType::fix)},
                                   "-30")}),
        "owner 1", accounts(), loading());
    // M2 is another position of M1's mortgage, whose overview lists it; M3 is a mortgage of its own.
    EXPECT_EQ(ids(model), (std::vector<std::vector<std::string>>{{"M1", "M3"}, {"F1", "N"}, {"X1"}}));
    std::vector<std::string> floats, fixes;
    for (const auto& p : model.floatLimitCreditLines.value())
        floats.push_back(*p.id);
    for (const auto& p : model.fixLimitCreditLines.value())
        fixes.push_back(*p.id);
    // Both lists follow the regrouped order, so mortgage M3 comes before F1 although F1 is first
    // in the answer. N has no limit type and is in neither list.
    EXPECT_EQ(floats, (std::vector<std::string>{"M3", "F1"}));
    EXPECT_EQ(fixes, (std::vector<std::string>{"M1", "X1"}));
    EXPECT_TRUE(model.showFloatAndFixLimitCreditLines());
    // Both sections start open, so a first tap on their button collapses them.
    EXPECT_TRUE(model.showHideFloatLimitCreditLines.value() && model.showHideFixLimitCreditLines.value());
    // The server's -50 is taken as it stands. Adding up the float positions M3 and F1 would give
    // -20. The group also holds M1, which is fix, and N, which has no type, and still counts for
    // float.
    EXPECT_EQ(model.floatLimitsTotal.value(), Amount(Decimal(-50), "CHF").description())
        << "the first group is float";
    EXPECT_EQ(model.fixLimitsTotal.value(), Amount(Decimal(-30), "CHF").description());

    // A missing list of groups yields one empty group, while the empty list below yields no group
    // at all. Code that reads the groups must cope with both.
    CreditLinePositionsListViewModel absent(line(std::nullopt), "owner 1", std::nullopt, loading());
    EXPECT_EQ(ids(absent), (std::vector<std::vector<std::string>>{{}}));
    CreditLinePositionsListViewModel empty(line(std::vector<CreditLineGroupedPosition>{}), "owner 1",
                                           std::nullopt, loading());
    EXPECT_TRUE(ids(empty).empty());
    EXPECT_EQ(empty.floatLimitsTotal.value(), "");
}

TEST_F(CreditSections, TotalsComeFromEachKindsOwnGroupAndShowForSeveralOrForMortgages) {
    const auto a = lineGroup(std::vector{linePosition("F", CreditLimitType::float_)}, "-11");
    const auto b = lineGroup(std::vector{linePosition("X", CreditLimitType::fix)}, "-22");
    // The same two groups in both orders show that a total is tied to the kind of limit and not to
    // the place of its group in the answer.
    for (const auto& groups : {std::vector{a, b}, std::vector{b, a}}) {
        CreditLinePositionsListViewModel model(line(groups), "owner 1", std::nullopt, loading());
        EXPECT_EQ(model.floatLimitsTotal.value(), Amount(Decimal(-11), "CHF").description());
        EXPECT_EQ(model.fixLimitsTotal.value(), Amount(Decimal(-22), "CHF").description());
        // The total of -11 is known, but the model does not offer it for a lone position whose own
        // balance already says enough.
        EXPECT_FALSE(model.showFloatLimitsTotal()) << "one position that is no mortgage";
    }
    // Two float positions call for a total row, yet their group has none. This shows that the
    // decision to show the row does not depend on a value being there.
    CreditLinePositionsListViewModel several(
        line(std::vector{lineGroup(std::vector{linePosition("F1", CreditLimitType::float_),
                                               linePosition("F2", CreditLimitType::float_)},
                                   std::nullopt),
                         b}),
        "owner 1", std::nullopt, loading());
    EXPECT_TRUE(several.showFloatLimitsTotal());
    EXPECT_EQ(several.floatLimitsTotal.value(), "") << "the float group has no total";

    // The view takes a factory and not a model, so this builds a new model from the same credit
    // line. The lambda captures by reference, which works because several is declared before the
    // host and outlives it.
    TestHost host(NavigationStack(AnyView(CreditLinePositionsListView{[&] {
        return std::make_shared<CreditLinePositionsListViewModel>(several.creditLine.value(), "owner 1",
                                                                  std::nullopt, loading());
    }})));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("credit_line_float_total")));
    // The fix group does have a total of -22, but it holds one position that is no mortgage, so it
    // gets no row.
    EXPECT_FALSE(host.exists(byIdentifier("credit_line_fix_total")));
    EXPECT_TRUE(host.exists(byText(L10n::lm_credit_line_float_limit_header_title())));
    // Both sections are open and each offers a collapse button. The first one belongs to the float
    // section, whose total must then disappear.
    host.findAll(byText(L10n::accounts_financial_overview_accounts_collapse()))[0].tap();
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("credit_line_float_total")))
        << "a collapsed section hides its total";
}

// With float positions alone there is nothing to split, so the view drops the limit headers and
// the total rows, even though the group has a total of -5.
TEST_F(CreditSections, OneKindOfLimitListsThePositionsGroupByGroup) {
    TestHost host(NavigationStack(AnyView(CreditLinePositionsListView{[this] {
        return std::make_shared<CreditLinePositionsListViewModel>(
            line(std::vector{lineGroup(
                std::vector{linePosition("F1", CreditLimitType::float_), linePosition("N", std::nullopt)},
                "-5")}),
            "owner 1", accounts(), loading());
    }})));
    settle(host);
    EXPECT_FALSE(host.exists(byText(L10n::lm_credit_line_float_limit_header_title())));
    EXPECT_FALSE(host.exists(byIdentifier("credit_line_float_total")));
    // N would be in neither limit section, so the plain list is what keeps a position without type
    // visible here.
    EXPECT_EQ(host.findAll(byIdentifier("credit_list_item")).size(), 2u)
        << "also the position without limit type";
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::lm_financial_overview_credit_line());
}

// The three lines cover a full total, no total, and a total without balance. The title is there in
// each case, and the balance and limit texts appear only when their amounts do.
TEST_F(CreditSections, CreditLinesShowTheirBalanceAndLimitOrOnlyTheError) {
    const auto limit = Amount(Decimal(150000), "CHF");
    auto noTotal = line(std::nullopt, std::nullopt);
    // The available amount is 87500 and the balance is missing. The row has to leave the balance
    // out and must not fall back on the other amount.
    auto limitOnly = line(
        std::nullopt, Total{Amount(Decimal(87500), "CHF"), std::nullopt, limit, SanityValue::dataComplete});
    TestHost host(list(AnyView(CreditLinesSection{.creditLines = {line(std::nullopt), noTotal, limitOnly},
                                                  .accountOwnerId = "owner 1",
                                                  .accounts = accounts(),
                                                  .loading = loading()})));
    settle(host);
    const auto rows = host.findAll(byIdentifier("credit_line_item"));
    ASSERT_EQ(rows.size(), 3u);
    const auto limitText = L10n::lm_credit_line_limit_prefix(limit.description());
    // The limit is the last text of the row, after the title and the balance.
    EXPECT_EQ(subscreen_fixtures::readingTexts(rows[0].element()).back(), limitText);
    EXPECT_EQ(subscreen_fixtures::readingTexts(rows[1].element()),
              std::vector<std::string>{L10n::lm_financial_overview_credit_line()});
    EXPECT_EQ(subscreen_fixtures::readingTexts(rows[2].element()),
              (std::vector<std::string>{L10n::lm_financial_overview_credit_line(), limitText}))
        << "never the available amount";

    rows[0].tap();
    settle(host);
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::lm_financial_overview_credit_line());

    // A credit line is passed along with the error flag to show that the error replaces the rows.
    // Owner, accounts and loading keep their defaults because nothing is opened here.
    TestHost failed(
        list(AnyView(CreditLinesSection{.creditLines = {line(std::nullopt)}, .showCreditLinesError = true})));
    settle(failed);
    EXPECT_TRUE(failed.exists(byIdentifier("credit_lines_error")));
    EXPECT_FALSE(failed.exists(byIdentifier("credit_line_item")));
    // Unlike the single credits section, this one keeps its label even when it has neither lines
    // nor an error.
    TestHost headerOnly(list(AnyView(CreditLinesSection{})));
    settle(headerOnly);
    EXPECT_TRUE(headerOnly.exists(byIdentifier("credit_lines_label")));
}

/// Holds the lines a section shows, as the overview holds its latest answer.
class HeldLines : public ObservableObject {
public:
    // Published on behalf of this object, so that assigning new lines redraws the view observing
    // it. The test below relies on that to deliver a second answer.
    Published<std::vector<CreditLine>> lines{this, {}};
};

// Builds the section anew from the held lines on each pass, so nothing but the navigation state
// can keep an opened credit line on screen.
struct HeldLinesList {
    std::shared_ptr<HeldLines> held;
    CreditsLoading loading;
    AnyView body(ViewContext& cx) const {
        // Observing the object, and not just reading it, is what makes a later assignment run this
        // body again.
        const auto& model = cx.observedObject(held);
        return NavigationStack(List({AnyView(CreditLinesSection{
            .creditLines = model.lines.value(), .accountOwnerId = "owner 1", .loading = loading})}));
    }
};

TEST_F(CreditSections, AnOpenCreditLineStaysOpenWhenTheSameAnswerComesAgain) {
    // The text gives the credit line no id of its own, so decoding it twice yields lines with
    // equal content that are still not identical.
    const auto json =
        R"({"total": {"balance": {"value": -10, "currency": "CHF"}, "sanityValue": "DATA_COMPLETE"},
        "groupedPositions": [{"positions": [{"id": "F1", "limitType": "FLOAT", "sanityValue": "DATA_COMPLETE"}],
                              "sanityValue": "DATA_COMPLETE"}], "sanityValue": "DATA_COMPLETE"})";
    auto held = std::make_shared<HeldLines>();
    held->lines = std::vector{accounts_testing::decoded<CreditLine>(json)};
    TestHost host(AnyView(HeldLinesList{held, loading()}));
    settle(host);
    host.find(byIdentifier("credit_line_item")).tap();
    settle(host);
    // An assertion and not an expectation, because the check after the second answer says nothing
    // if the screen never opened.
    ASSERT_TRUE(host.exists(byIdentifier("credit_line_positions")));
    // The overview decodes its answer again each time it shows: new ids, same credit line.
    held->lines = std::vector{accounts_testing::decoded<CreditLine>(json)};
    settle(host);
    // If the open screen were tied to the generated id, the second answer would close it. It has
    // to be recognised by what the credit line contains.
    EXPECT_TRUE(host.exists(byIdentifier("credit_line_positions")));
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::lm_financial_overview_credit_line());
}

} // namespace
} // namespace hvk
