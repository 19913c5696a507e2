// The pill row above the documents: the chosen filters in the order of their kinds, the cross
// that removes one filter through the filter, and the account mode's single pill that gives way
// to the filter pills when removed.
#include "List/DocumentsListTestSupport.h"
#include "Search/DocumentsFilterTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/List/SelectedFilterPillsView.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk::documentslisttest {
namespace {

using PillKind = DocumentFilterPill::PillType;
using PillAggregation = DocumentsSearchResponse::SearchAggregation;

// A documents list whose filter is the hand-answered one of the search tests.
struct ShownPills {
    // Declared before the list and the host, so it is destroyed after them and outlives both users
    // of its model.
    documentsfiltertest::FilterHarness filter;
    std::unique_ptr<ListHarness> list;
    std::unique_ptr<TestHost> host;

    explicit ShownPills(std::shared_ptr<const AccountProtocol> account = nullptr) {
        fixtures::useDesignFonts();
        list = account ? std::make_unique<ListHarness>(account) : std::make_unique<ListHarness>();
        // The harness builds its model with its own filter. The services are therefore taken from
        // it, the filter factory is replaced, and a second model is made that takes the first
        // one's place. The host comes last so that it shows this model.
        auto services = list->services();
        auto model = filter.model;
        // The factory ignores its arguments and returns the shared filter model, so a change made
        // in a test reaches the list and its pills.
        services.makeFilterViewModel = [model](bool, std::shared_ptr<const AccountProtocol>) {
            return model;
        };
        list->model = account ? std::make_shared<DocumentsListViewModel>(account, services)
                              : std::make_shared<DocumentsListViewModel>(services);
        host = std::make_unique<TestHost>(AnyView(SelectedFilterPillsView{}).environmentObject(list->model));
        settle();
    }
    // A change passes from the filter to the list and on to the view, and a tap on a cross goes
    // the other way. Several rounds let both directions finish.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            filter.settle();
            list->settle();
            host->runUntilIdle();
        }
    }
    // Returns the texts in the order of the filter's pills and leaves out those not on screen. It
    // shows which pills are visible, not where they stand.
    std::vector<std::string> pillTexts() {
        std::vector<std::string> texts;
        for (const auto& pill : list->model->filterViewModel->selectedFilters.value())
            if (host->exists(byText(pill.name)))
                texts.push_back(pill.name);
        return texts;
    }
    /// Taps the cross of the pill of `kind`; the crosses come in the row's order.
    void removePill(PillKind kind) {
        const auto& pills = list->model->filterViewModel->selectedFilters.value();
        const auto at =
            std::find_if(pills.begin(), pills.end(), [kind](const auto& pill) { return pill.id == kind; });
        ASSERT_NE(at, pills.end());
        ASSERT_TRUE(
            host->exists(byIdentifier("documents_filter_pill_" + std::to_string(static_cast<int>(kind)))));
        const auto crosses = host->findAll(byIdentifier("filter_pill_remove"));
        // The position in the filter's pills is used as the index into the crosses. That holds
        // only while both have the same length, so it is checked before the access.
        ASSERT_EQ(crosses.size(), pills.size());
        crosses[static_cast<std::size_t>(at - pills.begin())].tap();
        settle();
    }
};

// The filters are set as category, amount and type but expected as amount, type and category, so
// the order cannot come from the order of setting. Only an upper bound is given, which makes a
// single amount pill.
TEST(SelectedFilterPillsView, ThePillsShowInKindOrderAndTheirCrossRemovesThatFilterAlone) {
    ShownPills shown;
    auto& filter = *shown.filter.model;
    filter.selectedCategory = PillAggregation{DocumentSearchAggregationName::categories, 2, "Steuern"};
    filter.isAmountRangeEnabled = true;
    filter.amountRangeMaximum = 250;
    filter.selectedDocumentType = PillAggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"};
    shown.settle();
    const auto maximum = L10n::documents_filter_amount_max() + " 250";
    EXPECT_EQ(shown.pillTexts(), (std::vector<std::string>{maximum, "Kontoauszug", "Steuern"}));
    EXPECT_EQ(shown.host->findAll(byIdentifier("filter_pill_remove")).size(), 3u);

    shown.removePill(PillKind::name);
    EXPECT_FALSE(filter.selectedDocumentType.value());
    EXPECT_FALSE(shown.host->exists(byText("Kontoauszug")));
    EXPECT_EQ(shown.pillTexts(), (std::vector<std::string>{maximum, "Steuern"}));

    shown.removePill(PillKind::amountMax);
    EXPECT_FALSE(filter.isAmountRangeEnabled.value()) << "its only bound went";
    EXPECT_EQ(shown.host->findAll(byIdentifier("filter_pill_remove")).size(), 1u);
}

TEST(SelectedFilterPillsView, TheAccountModeShowsOnlyTheAccountPillUntilItIsRemoved) {
    const auto account =
        fixtures::FakeAccount::make("A-1", "Anna Muster", "Zahlen", "CH27 0835 2000 1004 7100 1",
                                    Amount(Decimal(0), "CHF"), "100.471.001");
    // With an account the list starts in account mode. The category set below does exist in the
    // filter, but its pill has to stay hidden until that mode ends.
    ShownPills shown(account);
    shown.filter.model->selectedCategory =
        PillAggregation{DocumentSearchAggregationName::categories, 2, "Steuern"};
    shown.settle();
    ASSERT_TRUE(shown.list->model->loadDocumentsByAccountOnly.value());
    EXPECT_TRUE(shown.host->exists(byText(shown.list->model->accountPillText())));
    EXPECT_FALSE(shown.host->exists(byText("Steuern")));

    // Only one cross is on screen, so find() is enough. Removing the account pill ends the account
    // mode and brings out the category pill that was waiting in the filter.
    shown.host->find(byIdentifier("filter_pill_remove")).tap();
    shown.settle();
    EXPECT_FALSE(shown.list->model->loadDocumentsByAccountOnly.value());
    EXPECT_TRUE(shown.host->exists(byText("Steuern")));
    EXPECT_FALSE(shown.host->exists(byText(shown.list->model->accountPillText())));
}

} // namespace
} // namespace hvk::documentslisttest
