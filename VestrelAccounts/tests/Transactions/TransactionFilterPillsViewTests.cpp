#include "VestrelAccounts/Transactions/TransactionFilterPillsView.h"

#include "ControllableTransactionsApi.h"
#include "FilterPillTestSupport.h"
#include "TransactionsTestSupport.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using transactions_testing::ControllableTransactionsApi;
using transactions_testing::filterPillCross;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;
using PillType = TransactionFilterPill::PillType;

/// Shows how many pills the list holds, as the list screen's filter row shows its count: the
/// list's takeover of the pills renders the screen again.
struct ListPillCount {
    AnyView body(ViewContext& cx) const {
        auto& list = cx.environmentObject<TransactionsListViewModel>();
        // No text: the pills are the only texts of the row.
        return AnyView(Color::clear).accessibilityIdentifier("list_pills_" +
                                                             std::to_string(list.userSelectedFilterPills->size()));
    }
};

class FilterPillsRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        list = std::make_shared<TransactionsListViewModel>("CH9300762011623852957", TransactionsStatus::PROCESSED,
                                                           std::nullopt, api, scheduler);
        filter = list->filterViewModel;
        host.emplace(AnyView(HStack({}, {AnyView(SelectedTransactionFilterPillsView{}), AnyView(ListPillCount{})}))
                         .environmentObject(list));
    }

    std::vector<std::string> shownPills() {
        std::vector<std::string> names;
        for (auto type : {PillType::rangeFrom, PillType::rangeTo, PillType::amountMin, PillType::amountMax,
                          PillType::transactionType})
            for (const auto& pill : filter->selectedFilters.get())
                if (pill.id == type && host->exists(byText(pill.name)))
                    names.push_back(pill.name);
        return names;
    }
    std::size_t pillCount() { return host->findAll(byIdentifier("filter_pill_remove")).size(); }
    ElementRef crossOf(const std::string& type) { return filterPillCross(*host, type); }
    void removePill(const std::string& name) {
        // The cross follows its pill's name.
        const auto crosses = host->findAll(byIdentifier("filter_pill_remove"));
        const auto& pills = filter->selectedFilters.get();
        for (std::size_t i = 0; i < pills.size(); ++i)
            if (pills[i].name == name) {
                ASSERT_LT(i, crosses.size());
                crosses[i].tap();
                host->runUntilIdle();
                return;
            }
        FAIL() << "no pill " << name;
    }

    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<ControllableTransactionsApi> api = std::make_shared<ControllableTransactionsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<TransactionsListViewModel> list;
    std::shared_ptr<TransactionsFilterViewModel> filter;
    std::optional<TestHost> host;
};

TEST_F(FilterPillsRowTest, ShowsNothingWithoutACriterion) {
    EXPECT_EQ(pillCount(), 0u);
}

TEST_F(FilterPillsRowTest, ShowsOnePillPerCriterionInPillOrder) {
    filter->selectedTransactionType = BookingTypeFilter::debit;
    filter->isAmountRangeEnabled = true;
    filter->amountRangeMaximum = 900;
    filter->amountRangeMinimum = 100;
    host->runUntilIdle();

    EXPECT_EQ(pillCount(), 3u);
    // In the row's order, left to right.
    std::vector<std::string> texts;
    for (const auto& e : host->findAll(byKind(ElementKind::text)))
        texts.push_back(e.text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Minimum amount 100", "Maximum amount 900",
                                               L10n::transactions_filter_transaction_type_expenditure()}));
}

TEST_F(FilterPillsRowTest, RemovingTheMinimumClearsOnlyItAndTheLastAmountPillSwitchesTheWindowOff) {
    filter->isAmountRangeEnabled = true;
    filter->amountRangeMinimum = 100;
    filter->amountRangeMaximum = 900;
    host->runUntilIdle();

    removePill("Minimum amount 100");
    EXPECT_FALSE(filter->amountRangeMinimum.get());
    EXPECT_EQ(filter->amountRangeMaximum.get(), 900);
    EXPECT_TRUE(filter->isAmountRangeEnabled.get());
    EXPECT_EQ(shownPills(), (std::vector<std::string>{"Maximum amount 900"}));

    removePill("Maximum amount 900");
    EXPECT_FALSE(filter->isAmountRangeEnabled.get());
    EXPECT_EQ(pillCount(), 0u);
}

TEST_F(FilterPillsRowTest, RemovingTheDirectionPillSetsAll) {
    filter->selectedTransactionType = BookingTypeFilter::credit;
    host->runUntilIdle();
    removePill(L10n::transactions_filter_transaction_type_income());
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::all);
    EXPECT_EQ(pillCount(), 0u);
}

TEST_F(FilterPillsRowTest, APillKeepsItsCrossWhenTheListTakesThePillsOver) {
    filter->selectedTransactionType = BookingTypeFilter::credit;
    host->runUntilIdle();
    const auto cross = crossOf("transactionType");
    const auto before = cross.id();

    // The list hears of the pills on its scheduler, after the pills have shown.
    const auto renders = host->renderCount();
    scheduler->advance();
    host->runUntilIdle();
    ASSERT_EQ(list->userSelectedFilterPills.get(), filter->selectedFilters.get());
    ASSERT_GT(host->renderCount(), renders);

    EXPECT_EQ(crossOf("transactionType").id(), before);
    // A tap sent with the id the cross had before that render still removes the pill.
    cross.tap();
    host->runUntilIdle();
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::all);
    EXPECT_EQ(pillCount(), 0u);
}

TEST_F(FilterPillsRowTest, TheOtherPillsKeepTheirCrossesWhenAPillGoes) {
    filter->selectedTransactionType = BookingTypeFilter::debit;
    filter->isAmountRangeEnabled = true;
    filter->amountRangeMinimum = 100;
    filter->amountRangeMaximum = 900;
    host->runUntilIdle();
    scheduler->advance();
    host->runUntilIdle();
    const auto maximumCross = crossOf("amountMax");
    const auto typeCross = crossOf("transactionType");
    const auto maximumBefore = maximumCross.id();
    const auto typeBefore = typeCross.id();

    // The first pill goes: the others move left, and the list takes the new pills a moment later.
    crossOf("amountMin").tap();
    host->runUntilIdle();
    EXPECT_EQ(crossOf("amountMax").id(), maximumBefore);
    EXPECT_EQ(crossOf("transactionType").id(), typeBefore);
    const auto renders = host->renderCount();
    scheduler->advance();
    host->runUntilIdle();
    ASSERT_EQ(list->userSelectedFilterPills.get(), filter->selectedFilters.get());
    ASSERT_GT(host->renderCount(), renders);
    EXPECT_EQ(crossOf("amountMax").id(), maximumBefore);
    EXPECT_EQ(crossOf("transactionType").id(), typeBefore);

    // Taps with the ids of the first render remove their own pills.
    maximumCross.tap();
    host->runUntilIdle();
    EXPECT_FALSE(filter->amountRangeMaximum.get());
    EXPECT_EQ(shownPills(), (std::vector<std::string>{L10n::transactions_filter_transaction_type_expenditure()}));
    scheduler->advance();
    host->runUntilIdle();
    typeCross.tap();
    host->runUntilIdle();
    EXPECT_EQ(filter->selectedTransactionType.get(), BookingTypeFilter::all);
    EXPECT_EQ(pillCount(), 0u);
}

} // namespace
} // namespace hvk
