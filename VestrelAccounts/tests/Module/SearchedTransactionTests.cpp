// A transaction that the global search found is searched again by its text and shown by its id;
// one that is no longer among the hits, or a failed search, gives the error page.
#include "FakeAccountsApi.h"
#include "VestrelAccounts/Module/SearchedTransactionView.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

using State = SearchedTransactionModel::State;

AccountTransactionsSearchResult searchedHit(std::string id, std::string description) {
    AccountTransactionsSearchResult result;
    result.id = std::move(id);
    // Built from result.id, because the parameter id has already been moved from. "T2" gives
    // "BOOK-T2", which lets a test tell from the booking id which hit was used.
    result.bookingId = "BOOK-" + *result.id;
    result.description = std::move(description);
    result.amount = Amount{Decimal(-2150), "CHF"};
    return result;
}

// Each case looks for "T2" with the text "miete" and differs only in what the search gives back.
TEST(SearchedTransaction, TheHitIsFoundAgainByItsIdAmongTheHitsOfTheSameText) {
    struct Case {
        const char* name;
        // An empty vector is a search that succeeds with no hits, unlike none.
        std::optional<std::vector<AccountTransactionsSearchResult>> hits; // none: the search fails
        State state;
    };
    // In the first case the wanted hit comes second, so a model that simply took the first one
    // would be caught by the booking id check.
    const std::vector<Case> cases{
        {"found among others", std::vector{searchedHit("T1", "Miete November"), searchedHit("T2", "Miete Dezember")},
         State::found},
        {"no longer among the hits", std::vector{searchedHit("T1", "Miete November")}, State::missing},
        {"no hits", std::vector<AccountTransactionsSearchResult>{}, State::missing},
        {"the search fails", std::nullopt, State::missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case keeps the call count at one.
        auto api = std::make_shared<FakeAccountsApi>();
        std::optional<AccountTransactionsSearchResponse> response;
        if (c.hits) {
            // Creates the response even when the list of hits is empty; without it that case would
            // turn into a failed search.
            response.emplace();
            response->transactions = *c.hits;
            response->totalMatches = std::ssize(*c.hits);
        }
        api->searchAnswer = answer(response);
        auto scheduler = std::make_shared<TestScheduler>();
        SearchedTransactionModel model("VST-1", "T2", "miete", api, scheduler);
        // The outcome must not show before the scheduler advances, even though the answer is ready
        // at once.
        EXPECT_EQ(model.state.value(), State::searching);
        scheduler->advance();
        EXPECT_EQ(model.state.value(), c.state);
        ASSERT_EQ(api->searchTransactionsCalls.size(), 1u);
        EXPECT_EQ(api->searchTransactionsCalls[0].first, "VST-1");
        EXPECT_EQ(api->searchTransactionsCalls[0].second.searchTerm, "miete");
        EXPECT_EQ(model.transaction.has_value(), c.state == State::found);
        if (model.transaction) {
            // Guards the dereference below. A failure here leaves the whole test, so the remaining
            // cases do not run.
            ASSERT_TRUE(model.transaction->transactionBooking);
            EXPECT_EQ(model.transaction->transactionBooking->bookingId, "BOOK-T2");
        }
    }
}

// With a null client the state is missing straight after construction, without advancing the
// scheduler.
TEST(SearchedTransaction, WithoutAClientNothingIsSearched) {
    SearchedTransactionModel model("VST-1", "T2", "miete", nullptr, std::make_shared<TestScheduler>());
    EXPECT_EQ(model.state.value(), State::missing);
}

} // namespace
} // namespace hvk::accountstest
