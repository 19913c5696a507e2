// The transactions list model on virtual time, over a client that answers only when the test says,
// so that loads overlap in the orders that are easy to get wrong.
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"

#include "ControllableTransactionsApi.h"
#include "TransactionsTestSupport.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using transactions_testing::at;
using transactions_testing::ControllableTransactionsApi;
using transactions_testing::encoded;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;

// The id that make() uses when a case passes none. Other ids are derived from it, with "-2"
// appended or a 64-character prefix in front, so expectations compare against this constant
// instead of a repeated literal.
const std::string listAccountId = "CH9300762011623852957"; // 21 characters

/// One booking of `group` ("2024-03"), booked on day `day` of that month.
Transaction listBooking(const std::string& group, int day, const std::string& bookingId) {
    // The day doubles as the amount, so bookings made for different days also differ in amount.
    // The date and the booking id are independent: the caller must pass distinct ids where rows
    // have to be told apart.
    Transaction transaction;
    transaction.description = "Booking " + bookingId;
    transaction.amount = Amount(Decimal(day), "CHF");
    Transaction::TransactionBooking booking;
    booking.bookingId = bookingId;
    booking.type = BookingType::debit;
    // The timestamp needs a two-digit day, hence the padding: group "2024-03" with day 3 gives
    // "2024-03-03T08:00:00Z", with day 20 "2024-03-20T08:00:00Z". Eight in the morning UTC keeps
    // the booking inside its month under the fixture's UTC zone.
    booking.bookingDate =
        at((group + "-" + (day < 10 ? "0" : "") + std::to_string(day) + "T08:00:00Z").c_str());
    transaction.transactionBooking = booking;
    return transaction;
}

// Describes one month of an answer. A positive count gives that many bookings, 0 a list that is
// present but empty, and a negative count no list at all. The model treats the last two
// differently from each other in its empty checks, so both must be expressible.
struct GroupSpec {
    std::string id;
    bool hasMore = false;
    int count = 1;
};

// Builds an answer with one group per spec, in the order given. Bookings are named after their
// group and index, so "2024-03" with count 3 holds "2024-03/0", "2024-03/1" and "2024-03/2"; the
// notification cases look for those names.
TransactionGroupsResponse listGroups(const std::vector<GroupSpec>& specs) {
    TransactionGroupsResponse response;
    for (const auto& spec : specs) {
        TimeGroupTransaction group;
        group.timeGroupId = spec.id;
        group.hasMore = spec.hasMore;
        std::vector<Transaction> transactions;
        // The day runs from 1 to 28 and then starts again, so index 28 falls on day 1. That keeps
        // dates valid in February too, while the index in the booking id keeps the rows distinct
        // in groups of more than 28.
        for (int i = 0; i < spec.count; ++i)
            transactions.push_back(listBooking(spec.id, 1 + i % 28, spec.id + "/" + std::to_string(i)));
        // A negative count skips the assignment and leaves the optional list absent, which is not
        // the same as assigning an empty one.
        if (spec.count >= 0)
            group.transactions = transactions;
        response.transactionGroups.push_back(group);
    }
    return response;
}

// Builds one page of hits numbered from `from` up to, but not including, `from + count`. The total
// is passed separately because a page is usually part of a larger result: listHits(0, 20, 45) is
// the first 20 of 45.
AccountTransactionsSearchResponse listHits(int from, int count, std::int64_t totalMatches) {
    AccountTransactionsSearchResponse response;
    response.totalMatches = totalMatches;
    for (int i = from; i < from + count; ++i) {
        AccountTransactionsSearchResult hit;
        hit.id = "hit-" + std::to_string(i);
        hit.bookingId = "HB-" + std::to_string(i);
        hit.description = "Hit " + std::to_string(i);
        hit.amount = Amount(Decimal(i), "CHF");
        hit.bookingType = BookingType::credit;
        // Even numbers fall in March and odd ones in February, so two consecutive hits already
        // span two months. The page listHits(100, 2, 2) therefore yields one March hit and one
        // February hit, which exercises the grouping by month as well.
        hit.bookingDate = at(i % 2 == 0 ? "2024-03-05T08:00:00Z" : "2024-02-05T08:00:00Z");
        response.transactions.push_back(hit);
    }
    return response;
}

// Only the id varies between accounts; the other values are fixed fillers. The notification cases
// find an account by its id, so nothing else here influences their outcome.
Account listAccount(std::string id) {
    return Account(std::move(id), "5010-1234.567", std::nullopt, std::nullopt, AccountType::account,
                   Account::Group{100, "Payments", 0, false}, "owner-1", "Anna Muster", std::nullopt,
                   std::nullopt, std::nullopt, Account::Permissions{}, std::nullopt, false, std::nullopt,
                   std::nullopt, false, std::nullopt, std::nullopt);
}

AccountsResponse listAccounts(std::vector<Account> accounts) {
    return AccountsResponse("Anna Muster", "owner-1", std::nullopt, std::nullopt, std::nullopt,
                            std::move(accounts), std::nullopt);
}

// Wraps the APIError in the general Error, the form in which a pending call is failed. Tests read
// it back with is<APIError>() or as<APIError>(), so the status passed here can be checked on the
// model's error property.
Error listApiError(std::int64_t status) {
    APIError error;
    error.status = status;
    error.title = "Refused";
    return Error(error);
}

// Nothing in these tests happens by itself. A model places its calls on the controllable client,
// which records the arguments and a pending answer; the test answers through that pending object,
// and the effect reaches the model only when settle() or wait() lets the scheduler run. An
// expectation placed before that step sees the old state, which some tests use on purpose.
class TransactionsListModelTest : public ::testing::Test {
protected:
    using Model = TransactionsListViewModel;

    // The login state lives in the shared AppCore object and not in the fixture, so it is set
    // again before each test and does not depend on what an earlier one left there.
    void SetUp() override { AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true}); }

    // Builds a model on the fixture's current client and runs what its construction scheduled, so
    // the first calls are already recorded and still unanswered on return. A test that replaces
    // `api` must do so before calling this. Tests that need the state before those hops construct
    // the model directly.
    std::shared_ptr<Model> make(std::string id = listAccountId,
                                TransactionsStatus status = TransactionsStatus::PROCESSED,
                                std::optional<std::string> notificationId = std::nullopt) {
        auto model =
            std::make_shared<Model>(std::move(id), status, std::move(notificationId), api, scheduler);
        settle();
        return model;
    }

    /// Runs what is due now: provider hops, deliveries, answers already given.
    void settle() { scheduler->advance(); }
    // Moves virtual time forward and runs what falls due on the way. No real time passes, so a
    // ten-minute wait costs nothing and 299 ms can be told apart from 300 ms exactly.
    void wait(Scheduler::Duration interval) { scheduler->advance(interval); }

    /// The model with its first page answered and the index ready.
    std::shared_ptr<Model>
    readyModel(const TransactionGroupsResponse& firstPage = listGroups({{"2024-03", true, 12}})) {
        // Answers the newest call of each kind, since construction can place several transactions
        // calls of which the last one counts. This needs a model that has really asked: with an
        // empty id or an unresolved notification there would be no transactions call, and back()
        // on an empty list is undefined.
        auto model = make();
        api->transactions.back().pending.succeed(firstPage);
        api->indexStates.back().pending.succeed({true});
        api->rebuilds.back().pending.finish();
        settle();
        return model;
    }

    /// The transactions calls the model still waits for.
    std::size_t openTransactionCalls() const {
        // Counts the calls still waiting and not the recorded ones. Calls that were superseded
        // stay in the client's record, so the size of that list would be too high right after
        // construction.
        return ControllableTransactionsApi::waiting(api->transactions).size();
    }
    std::size_t openSearches() const { return ControllableTransactionsApi::waiting(api->searches).size(); }

    // Sets the text and runs only what is due now. The typing pause of 300 ms has not passed on
    // return, so a search needs a further wait(300ms), while changes that happen at once, such as
    // entering search mode, are already visible.
    void typeText(Model& model, const std::string& text) {
        model.searchText = text;
        settle();
    }

    // Locale and time zone are members so that they hold for the whole test. Month titles depend
    // on the first and the month a booking falls in on the second; with the machine's own settings
    // the expected texts and groups could differ.
    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    // Tests that loop over cases put a new client here before each make(), which gives every case
    // empty call lists and lets counts start at zero. The scheduler stays the same, so virtual
    // time simply continues from case to case.
    std::shared_ptr<ControllableTransactionsApi> api = std::make_shared<ControllableTransactionsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
};

// Construction

TEST_F(TransactionsListModelTest, ConstructionAsksForTheFirstPageTheRebuildAndTheIndexState) {
    auto model = make();
    // The construction-time resets each set the input again; only the last load is waited for.
    ASSERT_EQ(openTransactionCalls(), 1u);
    // The first page asks for one month with details and at most 20 transactions. These are the
    // starting values that paging raises and that clearing a search goes back to.
    EXPECT_EQ(
        api->transactions.back().arguments,
        (TransactionsParameters{listAccountId, TimePeriod::month, 1, 20, TransactionsStatus::PROCESSED}));
    ASSERT_EQ(api->rebuilds.size(), 1u);
    EXPECT_EQ(api->rebuilds[0].arguments, listAccountId);
    ASSERT_EQ(api->indexStates.size(), 1u);
    EXPECT_EQ(api->indexStates[0].arguments, listAccountId);
    // The accounts list is needed only to resolve a notification, and this model was made without
    // one.
    EXPECT_TRUE(api->accounts.empty());
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_TRUE(model->isLoadingFirstPage());
    EXPECT_FALSE(model->showEmptyState());

    // The second month has a list without transactions. It still counts as a group, so two groups
    // are held, but only one is non-empty and the loaded total is 2 + 0 = 2.
    const auto answer = listGroups({{"2024-03", false, 2}, {"2024-02", false, 0}});
    api->transactions.back().pending.succeed(answer);
    settle();
    EXPECT_FALSE(model->isLoading.value());
    EXPECT_EQ(model->groupedTransactions->size(), 2u);
    EXPECT_EQ(model->nonEmptyGroups().size(), 1u);
    EXPECT_EQ(model->loadedTransactionsCount(), 2);
    EXPECT_FALSE(model->showSearchedTransactions.value());
    // The answer's transactions are kept once: the provider's output and the model share them.
    const auto* answered = answer.transactionGroups[0].transactions->items().data();
    // Compares addresses and not contents: an equal copy would pass a comparison by value but fail
    // here. The local `answer` lives to the end of the test, so its storage cannot be freed and
    // reused at the same address.
    EXPECT_EQ(model->groupedTransactions.value()[0].transactions->items().data(), answered);
    const auto& output = model->accountTransactionsProvider->output.value();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->transactionGroups[0].transactions->items().data(), answered);
}

TEST_F(TransactionsListModelTest, OnlyTheEmptyIdIsNeverAskedForAndAFailureIsNeverNoTransactions) {
    struct Case {
        std::string id;
        bool requested;
    };
    // The empty id is the pending list of an account without details; a short id may still be an
    // account of the back-end, and a refusal of it must show as an error, not as "no transactions".
    for (const auto& [id, requested] : std::vector<Case>{{"", false},
                                                         {"A1", true},
                                                         {"12345678901234567890", true},
                                                         {"123456789012345678901", true},
                                                         {listAccountId + "-2", true}}) {
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = make(id, TransactionsStatus::PENDING);
        // The empty id must produce no transactions call, while ids of 2, 20, 21 and 23 characters
        // must each produce one. A check on the length of the id would break this.
        ASSERT_EQ(openTransactionCalls(), requested ? 1u : 0u) << id;
        // The index is rebuilt and asked for in any case.
        EXPECT_EQ(api->rebuilds.size(), 1u) << id;
        EXPECT_EQ(api->indexStates.size(), 1u) << id;
        // With no call on its way there is no answer to wait for, so the empty state has to show
        // right after construction. The remaining checks answer a call and would have none to
        // answer here.
        if (!requested) {
            EXPECT_TRUE(model->showEmptyState()) << id;
            continue;
        }
        EXPECT_EQ(api->transactions.back().arguments.accountId, id);
        api->transactions.back().pending.fail(listApiError(404));
        settle();
        EXPECT_FALSE(model->showEmptyState()) << id;
        ASSERT_TRUE(model->error.value()) << id;
        EXPECT_TRUE(model->error.value()->is<APIError>()) << id;
    }
}

TEST_F(TransactionsListModelTest, OnlyAMissingConnectionOrATimeOutOfTheTransactionsIsAConnectionError) {
    struct Case {
        const char* name;
        Error error;
        bool connection;
    };
    // Both the error type and its code matter. A URLError counts for two codes only, and an
    // APIError time-out does not count although it is also a time-out, because it is a different
    // type of error.
    const std::vector<Case> cases{
        {"offline", Error(URLError{URLError::Code::notConnectedToInternet, ""}), true},
        {"timed out", Error(URLError{URLError::Code::timedOut, ""}), true},
        {"no host", Error(URLError{URLError::Code::cannotFindHost, ""}), false},
        {"provider time-out", Error(APIError::timeout()), false},
        {"server", listApiError(500), false},
    };
    for (const auto& c : cases) {
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = make();
        api->transactions.back().pending.fail(c.error);
        settle();
        // A failure that is no connection error must still not look like an empty list, so the
        // second check applies to all five cases.
        EXPECT_EQ(model->hasConnectionError(), c.connection) << c.name;
        EXPECT_FALSE(model->showEmptyState()) << c.name;
        // The retry loads again; while it runs there is no connection error.
        model->fetchTransactions();
        settle();
        EXPECT_FALSE(model->hasConnectionError()) << c.name;
        api->transactions.back().pending.succeed(listGroups({{"2024-03", false, 1}}));
        settle();
        EXPECT_FALSE(model->hasConnectionError()) << c.name;
        EXPECT_FALSE(model->error.value()) << c.name;
    }
}

// Grouped paging

TEST_F(TransactionsListModelTest, AGroupWithMoreRaisesTheLimitAndAGroupWithoutMoreAsksForAnotherGroup) {
    // Paging has two directions. While the shown group has more, the same group is asked for again
    // with a higher limit; when it is complete, one more group is asked for. The limit grows by 20
    // in both cases, so it goes 20, 40, 60, 80 here while the number of groups goes 1, 1, 2, 3.
    auto model = readyModel(listGroups({{"2024-03", true, 12}}));
    model->loadMoreTransactions();
    settle();
    EXPECT_EQ(model->nextPageNumber.value(), 1);
    EXPECT_EQ(model->currentLimit, 40);
    EXPECT_EQ(api->transactions.back().arguments.limit, 40);
    EXPECT_EQ(api->transactions.back().arguments.groupsWithDetails, 1);
    // A further page shows no full-screen loading.
    EXPECT_TRUE(model->isLoading.value());
    EXPECT_FALSE(model->isLoadingFirstPage());

    // Three groups, the last one complete: one group more each time, until the answer holds
    // fewer groups than asked for.
    const auto threeGroups =
        listGroups({{"2024-03", false, 5}, {"2024-02", false, 5}, {"2024-01", false, 5}});
    api->transactions.back().pending.succeed(threeGroups);
    settle();
    model->loadMoreTransactions();
    settle();
    EXPECT_EQ(model->nextPageNumber.value(), 2);
    EXPECT_EQ(
        api->transactions.back().arguments,
        (TransactionsParameters{listAccountId, TimePeriod::month, 2, 60, TransactionsStatus::PROCESSED}));
    api->transactions.back().pending.succeed(threeGroups);
    settle();
    model->loadMoreTransactions();
    settle();
    EXPECT_EQ(model->nextPageNumber.value(), 3);
    EXPECT_EQ(api->transactions.back().arguments.limit, 80);
    api->transactions.back().pending.succeed(threeGroups);
    settle();
    // Three groups were asked for and three came, so the model cannot know yet that there is no
    // fourth. Only the next attempt finds out.
    EXPECT_FALSE(model->hasLoadedAllGroups());

    // The next step would ask for 4 groups, but the answer at hand holds 3. The page number still
    // moves to 4, no call goes out, and from then on hasLoadedAllGroups() is true, which is what
    // stops further attempts.
    const auto calls = api->transactions.size();
    model->loadMoreTransactions();
    settle();
    EXPECT_EQ(model->nextPageNumber.value(), 4);
    EXPECT_EQ(api->transactions.size(), calls);
    EXPECT_TRUE(model->hasLoadedAllGroups());
    // Once everything is there, asking again asks for nothing.
    model->loadMoreTransactions();
    settle();
    EXPECT_EQ(api->transactions.size(), calls);
}

/// The answer as the server's bytes decode again: lists of its own, equal to the given ones.
TransactionGroupsResponse decodedAgain(TransactionGroupsResponse response) {
    // Copies of an answer share their transaction lists, so handing the same answer in twice would
    // keep every object by identity without any comparison taking place. Rebuilding each list from
    // its items gives new addresses with equal contents, which makes the model do the comparing.
    // Absent lists stay absent.
    for (auto& group : response.transactionGroups)
        if (group.transactions)
            group.transactions = group.transactions->items();
    return response;
}

/// The transactions of `groups` that are not (and stand for none of) the objects of `held`.
std::size_t transactionsNotHeld(const TransactionsListViewModel& model,
                                const std::vector<TimeGroupTransaction>& held) {
    // Identity is judged by address, so `held` must keep its lists alive while this runs;
    // otherwise a new object could reuse an old address and count as held. Every group on both
    // sides must have a list, since the optionals are dereferenced unchecked.
    std::unordered_set<const Transaction*> objects;
    for (const auto& group : held)
        for (const auto& t : *group.transactions)
            objects.insert(&t);
    const auto& groups = model.groupedTransactions.peek();
    const auto* rows = model.groupedTransactionsRows();
    std::size_t count = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t i = 0; i < groups[g].transactions->size(); ++i) {
            // The model can keep an old object beside a new list: `standFor` then names, index by
            // index, the object each row stands for. If there are no rows, or the group's
            // `standFor` is empty, the transaction in the list itself is the one to look up.
            const auto* standIn = rows && !(*rows)[g].standFor.empty() ? (*rows)[g].standFor[i].get()
                                                                       : &(*groups[g].transactions)[i];
            count += objects.contains(standIn) ? 0 : 1;
        }
    return count;
}

// An answer that comes again for the account with one of 5,000 transactions changed, then that one
// removed, then one added keeps the others as the objects held, and shows the change; the first
// answer, an assignment from elsewhere and an answer for another account are taken whole.
TEST_F(TransactionsListModelTest, AnAnswerThatComesAgainKeepsTheTransactionsItDidNotChange) {
    // Fifty months of 100 bookings make the 5,000 transactions. Month index 17 gives year 20 + 17
    // / 12 = 21 and month 17 % 12 + 1 = 6, so "2021-06", the group the steps below edit; index 9
    // gives "2020-10", where no zero is padded.
    std::vector<GroupSpec> specs;
    for (int m = 0; m < 50; ++m)
        specs.push_back(
            {"20" + std::to_string(20 + m / 12) + "-" + (m % 12 < 9 ? "0" : "") + std::to_string(m % 12 + 1),
             false, 100});
    const auto first = listGroups(specs);
    auto model = readyModel(first);
    EXPECT_EQ(model->groupedTransactionsRows(), nullptr) << "the first answer is compared with nothing";
    // A copy of the groups, which shares the lists with the model, as the next check shows. It
    // keeps the objects of the first answer alive and stays the reference for all later steps.
    const auto held = model->groupedTransactions.peek();
    ASSERT_EQ(transactionsNotHeld(*model, held), 0u);

    // `notHeld` is counted against the first answer and not against the step before, while the
    // changes themselves add up from step to step.
    struct Step {
        const char* name;
        void (*change)(std::vector<Transaction>&);
        std::size_t notHeld;
        std::size_t rows;
    };
    // Traced: changing row 42 makes one new object among 5,000. Removing that row leaves 4,999
    // objects, all from the first answer, so 0 are new. Inserting a booking at 42 brings back
    // 5,000 rows with one new object.
    const std::vector<Step> steps{
        {"one changed", [](auto& rows) { rows[42].description = "Changed"; }, 1, 5000},
        {"the changed one removed", [](auto& rows) { rows.erase(rows.begin() + 42); }, 0, 4999},
        {"one added", [](auto& rows) { rows.insert(rows.begin() + 42, listBooking("2021-06", 3, "new")); }, 1,
         5000},
    };
    auto last = first;
    for (const auto& step : steps) {
        auto answer = decodedAgain(last);
        // Every step edits the same month, index 17, at row 42. The 49 other months stay equal to
        // what is held, which is what the check on month 3 relies on.
        step.change(answer.transactionGroups[17].transactions->edit());
        model->accountTransactionsProvider->reload(true);
        settle();
        api->transactions.back().pending.succeed(answer);
        settle();
        ASSERT_NE(model->groupedTransactionsRows(), nullptr) << step.name;
        EXPECT_EQ(transactionsNotHeld(*model, held), step.notHeld) << step.name;
        EXPECT_EQ(model->loadedTransactionsCount(), static_cast<std::int64_t>(step.rows)) << step.name;
        // Keeping old objects must not cost correctness: the groups have to equal the new answer
        // in content as well. Without this, a model that ignored the answer entirely could pass
        // part of the identity checks.
        EXPECT_EQ(model->groupedTransactions.peek(), answer.transactionGroups) << step.name;
        const auto& month = *model->groupedTransactions.peek()[17].transactions;
        EXPECT_EQ(month[42].description, answer.transactionGroups[17].transactions->at(42).description)
            << step.name;
        // Stronger than keeping the single transactions: the list object of an untouched month
        // must be the very same one.
        EXPECT_EQ(&model->groupedTransactions.peek()[3].transactions->items(), &held[3].transactions->items())
            << step.name << ": an unchanged month keeps its list";
        last = answer;
    }

    model->groupedTransactions = decodedAgain(first).transactionGroups;
    EXPECT_EQ(model->groupedTransactionsRows(), nullptr) << "an assignment from elsewhere is not compared";

    // Groups of another account are none of this one's.
    model->accountId = "CH5604835012345678009";
    model->accountTransactionsProvider->reload(true);
    settle();
    api->transactions.back().pending.succeed(decodedAgain(first));
    settle();
    EXPECT_EQ(model->groupedTransactionsRows(), nullptr) << "an answer for another account";
    // The contents equal those of the first answer, yet all 5,000 objects must be new. Reusing by
    // equality across accounts would give a lower number here.
    EXPECT_EQ(transactionsNotHeld(*model, held), 5000u);
}

TEST_F(TransactionsListModelTest, LoadingMoreWithoutAnAnswerOrWithoutTransactionsAsksForNothing) {
    auto model = make();
    model->loadMoreTransactions(); // no answer yet
    settle();
    EXPECT_EQ(openTransactionCalls(), 1u);
    const auto calls = api->transactions.size();
    // The first group has an empty list and the second none at all, and both claim to have more.
    // The claim alone must not trigger a call, because paging needs a group that holds
    // transactions.
    api->transactions.back().pending.succeed(listGroups({{"2024-03", true, 0}, {"2024-02", true, -1}}));
    settle();
    model->loadMoreTransactions(); // no group with transactions
    settle();
    EXPECT_EQ(api->transactions.size(), calls);
    EXPECT_EQ(model->nextPageNumber.value(), 1);
    // A present but empty list counts as a list: not the empty grouped list.
    EXPECT_FALSE(model->isGroupedListEmpty());
    EXPECT_FALSE(model->showEmptyState());
}

// Search text and search mode

TEST_F(TransactionsListModelTest, TheSearchTextRulesDecideWhatIsSearched) {
    // Search mode and the search itself are separate outcomes: the mode is checked right after
    // typing, the call only after the pause.
    struct Case {
        std::string text;
        bool searchMode;
        bool searches;
    };
    // The rule needs at least three characters, counted without spaces. "a b" is three characters
    // long but has two without the space, and "a  bc" has exactly three. Characters are not bytes:
    // two emoji take eight bytes and still count as two.
    const std::vector<Case> cases{
        {"ab", false, false},  // too short
        {"a b", false, false}, // passes the debounce filter, but 2 characters without spaces
        {"a  bc", true, true}, // searched as typed, spaces kept
        {"Miete", true, true},
        {"\"Rent\" *%_?", true, true},                // quotes and wildcards go as they are
        {"Caf\xC3\xA9 \xF0\x9F\x98\x80", true, true}, // accents and emoji
        {std::string(5000, 'x'), true, true},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false, false}, // two characters, eight bytes
    };
    for (const auto& c : cases) {
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = readyModel();
        typeText(*model, c.text);
        EXPECT_EQ(model->showSearchedTransactions.value(), c.searchMode) << c.text.substr(0, 20);
        EXPECT_TRUE(api->searches.empty()) << "before the typing pause: " << c.text.substr(0, 20);
        wait(300ms);
        ASSERT_EQ(api->searches.size(), c.searches ? 1u : 0u) << c.text.substr(0, 20);
        if (!c.searches)
            continue;
        // The first search starts at offset 0 with 20 hits, newest booking first, with no
        // restriction on type, amount or time. The term must arrive exactly as typed, including
        // the double space of "a  bc", although spaces are left out when its length is judged.
        const auto& [id, request] = api->searches[0].arguments;
        EXPECT_EQ(id, listAccountId);
        EXPECT_EQ(request.searchTerm, c.text);
        EXPECT_EQ(request.offset, 0);
        EXPECT_EQ(request.limit, 20);
        EXPECT_EQ(request.sortField, AccountTransactionsSearchDateField::bookingDate);
        EXPECT_EQ(request.sortOrder, SortOrder::descending);
        EXPECT_EQ(request.dateField, AccountTransactionsSearchDateField::bookingDate);
        EXPECT_EQ(request.bookingType, BookingTypeFilter::all);
        EXPECT_FALSE(request.amountRange);
        EXPECT_FALSE(request.timeRange);
        // The body carries the term; the writer escapes the quotes.
        const auto body = encoded(request);
        if (c.text.find('"') != std::string::npos)
            EXPECT_NE(body.find("\\\"Rent\\\""), std::string::npos) << body;
        // Escaping can only lengthen the term, so a body shorter than the text would mean that it
        // had been cut, for example at 5,000 characters.
        EXPECT_GE(body.size(), c.text.size());
    }
}

TEST_F(TransactionsListModelTest, OnlyTheNewestQueryIsSearchedAndShown) {
    auto model = readyModel();
    typeText(*model, "ren");
    // "ren" is long enough to be searched, but 100 ms is less than the pause. Typing "rent" starts
    // the pause again, so nothing goes out until 300 ms after the second text, 400 ms after the
    // first.
    wait(100ms);
    typeText(*model, "rent");
    wait(299ms);
    EXPECT_TRUE(api->searches.empty());
    wait(1ms);
    ASSERT_EQ(api->searches.size(), 1u);
    EXPECT_EQ(api->searches[0].arguments.second.searchTerm, "rent");
    // Keeps its own handle on the older call, to answer it after the newer one has been placed.
    // Giving up the load shows on this handle through cancelled().
    auto rent = api->searches[0].pending;

    // A newer text while "rent" loads: the older load is given up, its late answer is ignored.
    typeText(*model, "rental");
    wait(300ms);
    ASSERT_EQ(api->searches.size(), 2u);
    EXPECT_TRUE(rent.cancelled());
    rent.succeed(listHits(0, 3, 3));
    settle();
    EXPECT_TRUE(model->searchedTransactions->empty());
    api->searches[1].pending.succeed(listHits(100, 2, 2));
    settle();
    ASSERT_EQ(model->searchedTransactions->size(), 2u);
    EXPECT_EQ(model->searchedTransactions->front().id, "hit-100");
    EXPECT_EQ(model->totalMatches.value(), 2);
    // After a first answer the offset is the number of hits received, here 2, and equals the
    // total, so there is nothing further to page for.
    EXPECT_EQ(model->searchResultsOffset, 2);

    // The same text again after the pause asks nothing new.
    typeText(*model, "rental");
    wait(300ms);
    EXPECT_EQ(api->searches.size(), 2u);
}

TEST_F(TransactionsListModelTest, AnAnswerOnItsWayWhenANewerSearchStartsIsDropped) {
    auto model = readyModel();
    typeText(*model, "rent");
    wait(300ms);
    ASSERT_EQ(api->searches.size(), 1u);
    // The newer search starts in the very turn in which the older answer is published.
    auto racing = model->searchAccountTransactionsProvider->output.publisher().sink(
        [model](const std::optional<AccountTransactionsSearchResponse>& output) {
            // The subscriber can also be called without an answer, which the first condition
            // skips. The second makes it act once: it changes the text itself, so a later call no
            // longer finds "rent".
            if (output && model->searchText.value() == "rent") {
                model->searchText = "salary";
                // Starts the new search directly, without the typing pause. That is what puts it
                // between the publication of the older answer and the moment the model would take
                // that answer over.
                model->updateSearch(std::nullopt, "salary");
            }
        });
    api->searches[0].pending.succeed(listHits(0, 4, 4));
    settle();
    // All four hits of "rent" must be gone and the offset still 0. If the late answer were taken,
    // the hits of "salary" would be added to a list that belongs to another text.
    EXPECT_TRUE(model->searchedTransactions->empty());
    EXPECT_EQ(model->searchResultsOffset, 0);
    ASSERT_EQ(api->searches.size(), 2u);
    EXPECT_EQ(api->searches[1].arguments.second.searchTerm, "salary");
    api->searches[1].pending.succeed(listHits(50, 1, 1));
    settle();
    ASSERT_EQ(model->searchedTransactions->size(), 1u);
    EXPECT_EQ(model->searchedTransactions->front().id, "hit-50");
}

TEST_F(TransactionsListModelTest, ASearchTypedWhileAPageLoadsKeepsTheSearchModeWhenThePageArrives) {
    auto model = readyModel(listGroups({{"2024-03", true, 12}}));
    model->loadMoreTransactions();
    settle();
    // A handle on the open page, taken before typing, so that the test can see that a search does
    // not cancel it.
    auto page = api->transactions.back().pending;
    typeText(*model, "coffee");
    wait(300ms);
    ASSERT_EQ(api->searches.size(), 1u);
    // The grouped page still arrives (another loader) but the screen stays in search mode.
    EXPECT_FALSE(page.cancelled());
    page.succeed(listGroups({{"2024-03", true, 30}}));
    settle();
    EXPECT_TRUE(model->showSearchedTransactions.value());
    // The page is taken over behind the search results: 30 grouped transactions are loaded while
    // the screen shows the search.
    EXPECT_EQ(model->loadedTransactionsCount(), 30);
    api->searches[0].pending.succeed(listHits(0, 3, 3));
    settle();
    EXPECT_EQ(model->searchedTransactions->size(), 3u);
    EXPECT_FALSE(model->isLoading.value());

    // Clearing the text leaves search mode, ends the search state and reloads the first page.
    typeText(*model, "");
    // Clearing acts without the typing pause, since typeText() moves no time forward. The limit
    // checked below is back at 20, although loading more had raised it to 40 before the search.
    EXPECT_FALSE(model->showSearchedTransactions.value());
    EXPECT_TRUE(model->searchedTransactions->empty());
    EXPECT_TRUE(model->transactionsByMonth->empty());
    EXPECT_EQ(model->totalMatches.value(), 0);
    EXPECT_FALSE(model->searchAccountTransactionsProvider->input.value());
    EXPECT_EQ(api->transactions.back().arguments.groupsWithDetails, 1);
    EXPECT_EQ(api->transactions.back().arguments.limit, 20);
}

TEST_F(TransactionsListModelTest, AShortTextKeepsTheResultsButLeavesSearchMode) {
    auto model = readyModel();
    typeText(*model, "rent");
    wait(300ms);
    api->searches[0].pending.succeed(listHits(0, 3, 3));
    settle();
    typeText(*model, "re");
    wait(300ms);
    // Two characters end search mode but start no search and clear nothing, unlike the empty text,
    // which drops the hits.
    EXPECT_FALSE(model->showSearchedTransactions.value());
    EXPECT_EQ(model->searchedTransactions->size(), 3u);
    EXPECT_EQ(api->searches.size(), 1u);
}

// Search paging

TEST_F(TransactionsListModelTest, SearchPagingWith45MatchesEndsAtTheTotal) {
    auto model = readyModel();
    typeText(*model, "rent");
    wait(300ms);
    api->searches.back().pending.succeed(listHits(0, 20, 45));
    settle();
    EXPECT_EQ(model->searchResultsOffset, 20);

    // Traced: the first answer holds 20 of 45. The next call asks from 20 and gets 20, the one
    // after from 40 and gets the last 5. The offset is then 40, below 45, so a third call asks
    // from 45 and gets nothing. With offset 45 equal to the total, no further call follows.
    const std::vector<std::int64_t> askedOffsets{20, 40, 45};
    const std::vector<int> answered{20, 5, 0};
    // The number of the next hit to hand out, so that ids continue over the pages and no two pages
    // contain the same hit.
    int next = 20;
    for (std::size_t i = 0; i < askedOffsets.size(); ++i) {
        model->loadMoreSearchResults();
        settle();
        ASSERT_EQ(api->searches.size(), i + 2);
        EXPECT_EQ(api->searches.back().arguments.second.offset, askedOffsets[i]);
        EXPECT_EQ(api->searches.back().arguments.second.searchTerm, "rent");
        EXPECT_FALSE(model->isLoadingFirstPage());
        api->searches.back().pending.succeed(listHits(next, answered[i], 45));
        settle();
        next += answered[i];
    }
    // The offset of a further page is set when it is asked for, so it stays one page behind.
    EXPECT_EQ(model->searchResultsOffset, 45);
    EXPECT_EQ(model->searchedTransactions->size(), 45u);
    model->loadMoreSearchResults();
    settle();
    // One first search and three further pages; the attempt at the end of the results added none.
    EXPECT_EQ(api->searches.size(), 4u);
}

// Until a new search's first answer, the total is still the older search's: the loading row shows
// (a fresh one, the list being empty) and its appearance asks for the first page again.
class SearchAskedAgainTest : public TransactionsListModelTest {
protected:
    // Leaves the model between two searches: call 0 is answered with 20 of 45, call 1 for "salary"
    // is still waiting. The offset is already back at 0 while the total still says 45, so loading
    // more finds 0 below 45 and asks again. Later calls therefore start at index 2.
    std::shared_ptr<Model> modelWithANewSearchOnItsWay() {
        auto model = readyModel();
        typeText(*model, "rent");
        wait(300ms);
        api->searches.back().pending.succeed(listHits(0, 20, 45));
        settle();
        typeText(*model, "salary");
        wait(300ms);
        EXPECT_EQ(api->searches.size(), 2u);
        EXPECT_EQ(model->searchResultsOffset, 0);
        EXPECT_EQ(model->totalMatches.value(), 45);
        return model;
    }

    /// Answers each later search of the new one that was not given up with its one page.
    void answerTheFirstPage() {
        // The size is read again in each round because settle() can place further calls. For the
        // same reason the pending object is copied, as a growing list may move its elements. Calls
        // that were given up or have no subscriber are skipped.
        for (std::size_t i = 2; i < api->searches.size(); ++i) {
            auto pending = api->searches[i].pending;
            if (pending.subscribed() && !pending.cancelled())
                pending.succeed(listHits(100, 2, 2));
            settle();
        }
    }

    void expectEachHitOnce(const Model& model) {
        std::vector<std::string> ids;
        for (const auto& hit : model.searchedTransactions.value())
            ids.push_back(hit.id.value_or(""));
        // Taking the one page twice would give four ids here. The exact list also shows that the
        // 20 hits of the older search are gone.
        EXPECT_EQ(ids, (std::vector<std::string>{"hit-100", "hit-101"}));
        EXPECT_EQ(model.totalMatches.value(), 2);
        EXPECT_EQ(model.searchResultsOffset, 2);
        // The groups by month are a property of their own beside the flat list, so a duplicate
        // could hide there. Hit 100 falls in March and 101 in February: two groups with one hit
        // each, 2 in total.
        std::size_t grouped = 0;
        for (const auto& month : model.transactionsByMonth.value())
            grouped += month.size();
        EXPECT_EQ(grouped, 2u);
    }
};

TEST_F(SearchAskedAgainTest, WhileTheLoaderStillHoldsTheAnswerTheHitsAreHeldOnce) {
    auto model = modelWithANewSearchOnItsWay();
    // The answer is given but waits for the loader's hop to the scheduler.
    api->searches[1].pending.succeed(listHits(100, 2, 2));
    // Called before settle() on purpose: the answer has been given but not yet delivered. With
    // settle() in front, the total would already be 2 and this call would have nothing to ask for.
    model->loadMoreSearchResults();
    settle();
    answerTheFirstPage();
    expectEachHitOnce(*model);
}

TEST_F(SearchAskedAgainTest, WhileTheModelStillHoldsTheAnswerTheHitsAreHeldOnce) {
    auto model = modelWithANewSearchOnItsWay();
    // The loader has published the answer; the model's own hop to the scheduler has not run yet.
    bool askedAgain = false;
    // The subscriber runs while the loader publishes, which is the only point where the answer is
    // out but not yet in the model. It holds the model weakly, so the subscription does not keep
    // it alive.
    auto appearing = model->searchAccountTransactionsProvider->output.publisher().sink(
        [weak = std::weak_ptr<Model>(model),
         &askedAgain](const std::optional<AccountTransactionsSearchResponse>& output) {
            auto self = weak.lock();
            // A total of 2 identifies the answer to the new search, as the older one had 45. The
            // flag limits this to one repeated request, even if the output is published again.
            if (self && !askedAgain && output && output->totalMatches == 2) {
                askedAgain = true;
                self->loadMoreSearchResults();
            }
        });
    api->searches[1].pending.succeed(listHits(100, 2, 2));
    settle();
    // Guards the test itself: if the subscriber never asked, the checks below would pass without
    // the overlap having happened.
    ASSERT_TRUE(askedAgain);
    answerTheFirstPage();
    expectEachHitOnce(*model);
}

TEST_F(TransactionsListModelTest, LoadingMoreHitsBeforeAnyAnswerAsksForNothing) {
    auto model = readyModel();
    model->loadMoreSearchResults();
    settle();
    EXPECT_TRUE(api->searches.empty());
}

// Search index

TEST_F(TransactionsListModelTest, AFilterSetWhileTheIndexIsRebuiltWaitsForTheIndex) {
    // Uses make() and not readyModel(), because the index has to answer "not ready" here. The
    // transactions are answered, so only the index holds the search back.
    auto model = make();
    api->transactions.back().pending.succeed(listGroups({{"2024-03", false, 12}}));
    api->indexStates.back().pending.succeed({false});
    settle();
    EXPECT_TRUE(model->showIndexNotReadyBanner.value());
    EXPECT_FALSE(model->isSearchIndexReady.value());

    model->filterViewModel->selectedTransactionType = BookingTypeFilter::debit;
    settle();
    // The pill and search mode appear at once; it is just the call that waits. The choice is not
    // lost, as the search further down carries it.
    EXPECT_EQ(model->userSelectedFilterPills->size(), 1u);
    EXPECT_TRUE(model->showSearchedTransactions.value());
    EXPECT_TRUE(api->searches.empty());

    wait(10s);
    ASSERT_EQ(api->indexStates.size(), 2u);
    api->indexStates.back().pending.succeed({true});
    settle();
    EXPECT_FALSE(model->showIndexNotReadyBanner.value());
    EXPECT_TRUE(model->isSearchIndexReady.value());
    ASSERT_EQ(api->searches.size(), 1u);
    const auto& request = api->searches[0].arguments.second;
    // A filter is enough for a search: the term may be empty as long as a pill is set.
    EXPECT_EQ(request.searchTerm, "");
    EXPECT_EQ(request.offset, 0);
    EXPECT_EQ(request.bookingType, BookingTypeFilter::debit);
    // Ready: the polling is over.
    wait(60s);
    EXPECT_EQ(api->indexStates.size(), 2u);
}

TEST_F(TransactionsListModelTest, EachNotReadyAnswerRestartsTheTenSecondWait) {
    auto model = make();
    api->indexStates.back().pending.succeed({false});
    settle();
    wait(9s);
    EXPECT_EQ(api->indexStates.size(), 1u);
    wait(1s);
    ASSERT_EQ(api->indexStates.size(), 2u);
    // Answered 3 seconds later: the next question comes 10 seconds after that answer.
    wait(3s);
    api->indexStates.back().pending.succeed({false});
    settle();
    // On the clock: the second question goes out at 10 s and is answered at 13 s. At 22 s there is
    // still no third one, at 23 s there is. A fixed ten-second rhythm would have asked at 20 s.
    wait(9s);
    EXPECT_EQ(api->indexStates.size(), 2u);
    wait(1s);
    EXPECT_EQ(api->indexStates.size(), 3u);
    EXPECT_TRUE(model->showIndexNotReadyBanner.value());
}

TEST_F(TransactionsListModelTest, AFailedIndexStateAsksAgainLaterWaitingLongerAfterEachFailure) {
    auto model = make();
    api->indexStates.back().pending.succeed({false});
    settle();
    wait(10s);
    ASSERT_EQ(api->indexStates.size(), 2u);
    // A search typed now waits for the index.
    typeText(*model, "rent");
    wait(300ms);
    EXPECT_TRUE(api->searches.empty());

    // Each failure in a row doubles the wait, up to 32 intervals.
    const std::vector<Scheduler::Duration> waits{10s, 20s, 40s, 80s, 160s, 320s, 320s};
    for (std::size_t failure = 0; failure < waits.size(); ++failure) {
        api->indexStates.back().pending.fail(listApiError(503));
        settle();
        // The flags keep their values and the error reaches the screen.
        EXPECT_TRUE(model->showIndexNotReadyBanner.value()) << failure;
        EXPECT_FALSE(model->isSearchIndexReady.value()) << failure;
        EXPECT_TRUE(model->error.value()) << failure;
        // Checks both sides of the moment: one second before the end of the wait nothing new has
        // been asked, at its end exactly one question has. Two calls existed before the loop, so
        // failure 0 raises the count from 2 to 3.
        wait(waits[failure] - 1s);
        EXPECT_EQ(api->indexStates.size(), 2u + failure) << failure;
        wait(1s);
        ASSERT_EQ(api->indexStates.size(), 3u + failure) << failure;
    }

    // An answer ends the failures in a row: the next not-ready answer waits the plain interval.
    api->indexStates.back().pending.succeed({false});
    settle();
    const auto asked = api->indexStates.size();
    wait(10s);
    ASSERT_EQ(api->indexStates.size(), asked + 1);
    // This failure follows a successful answer, so it counts as the first in a row and waits 10 s
    // again instead of 320.
    api->indexStates.back().pending.fail(listApiError(503));
    settle();
    wait(10s);
    ASSERT_EQ(api->indexStates.size(), asked + 2);

    // The index becomes ready: the banner goes and the held search runs.
    api->indexStates.back().pending.succeed({true});
    settle();
    EXPECT_FALSE(model->showIndexNotReadyBanner.value());
    ASSERT_EQ(api->searches.size(), 1u);
    EXPECT_EQ(api->searches[0].arguments.second.searchTerm, "rent");
    // Longer than the longest wait of 320 s, so a retry that was still scheduled would show in the
    // count.
    wait(10min);
    EXPECT_EQ(api->indexStates.size(), asked + 2);
}

TEST_F(TransactionsListModelTest, AFailedIndexStateOfAReadyIndexAsksNothingMore) {
    auto model = readyModel();
    // Loading again asks for the index state once more although the index is ready, which gives
    // the second call that fails below. A failed question says nothing about the index, so the
    // ready flag stays and no polling begins.
    model->loadData();
    settle();
    ASSERT_EQ(api->indexStates.size(), 2u);
    api->indexStates.back().pending.fail(listApiError(503));
    settle();
    EXPECT_TRUE(model->isSearchIndexReady.value());
    EXPECT_FALSE(model->showIndexNotReadyBanner.value());
    wait(10min);
    EXPECT_EQ(api->indexStates.size(), 2u);
}

TEST_F(TransactionsListModelTest, ASearchTypedBeforeTheIndexIsReadyStartsWhenItIs) {
    auto model = make();
    typeText(*model, "rent");
    wait(300ms);
    EXPECT_TRUE(api->searches.empty());
    EXPECT_TRUE(model->showSearchedTransactions.value());
    api->indexStates.back().pending.succeed({true});
    // No further wait is needed: the typing pause is already over and the search was held back
    // only by the index, so it starts in the same turn as the answer.
    settle();
    ASSERT_EQ(api->searches.size(), 1u);
    EXPECT_EQ(api->searches[0].arguments.second.searchTerm, "rent");
    EXPECT_EQ(api->searches[0].arguments.second.offset, 0);
}

// Filter

TEST_F(TransactionsListModelTest, FilterChangesWhileTheFilterScreenIsOpenWaitForItToClose) {
    auto model = readyModel();
    model->showFilterView = true;
    // Both the switch and the value are set while the screen is open. The model must take over
    // neither until it closes, or each keystroke in the form could start a search.
    model->filterViewModel->isAmountRangeEnabled = true;
    model->filterViewModel->amountRangeMinimum = std::int64_t{100};
    settle();
    EXPECT_TRUE(model->userSelectedFilterPills->empty());
    EXPECT_TRUE(api->searches.empty());

    // The filter screen closes itself, then flips the filter's flag.
    model->showFilterView = false;
    // The value is inverted and not set to true, so that it changes whatever it was before. The
    // screen flag has to be false by then, since filter changes are held back while it is true.
    model->filterViewModel->filterViewActive = !model->filterViewModel->filterViewActive.value();
    settle();
    ASSERT_EQ(model->userSelectedFilterPills->size(), 1u);
    ASSERT_EQ(api->searches.size(), 1u);
    const auto& request = api->searches[0].arguments.second;
    ASSERT_TRUE(request.amountRange);
    EXPECT_EQ(request.amountRange->greaterThan, 100);

    // Removing the last pill with an empty text leaves search mode and reloads the list.
    model->filterViewModel->removeFilter(TransactionFilterPill::PillType::amountMin);
    settle();
    EXPECT_TRUE(model->userSelectedFilterPills->empty());
    EXPECT_FALSE(model->showSearchedTransactions.value());
    EXPECT_FALSE(model->searchAccountTransactionsProvider->input.value());
}

// Release

TEST_F(TransactionsListModelTest, ReleasingTheModelMidLoadEndsEveryLoad) {
    auto model = readyModel();
    typeText(*model, "rent");
    wait(300ms);
    model->loadMoreTransactions();
    settle();
    // Both handles are taken before the model goes, so that the test can see the cancellation and
    // then answer anyway.
    auto page = api->transactions.back().pending;
    auto search = api->searches.back().pending;
    model.reset();
    EXPECT_TRUE(page.cancelled());
    EXPECT_TRUE(search.cancelled());
    // Late answers reach nothing.
    page.succeed(listGroups({{"2024-03", false, 3}}));
    search.succeed(listHits(0, 3, 3));
    // Runs everything that is left, whatever its due time. An answer that still led into the
    // released model would do so here, and work left behind would remain in the pending count.
    scheduler->run();
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

TEST_F(TransactionsListModelTest, ReleasingTheModelMidPollEndsThePolling) {
    // Two different paths schedule the next question, a "not ready" answer and a failure. Each
    // must end with the model.
    for (const bool failed : {false, true}) {
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = make();
        if (failed)
            api->indexStates.back().pending.fail(listApiError(503));
        else
            api->indexStates.back().pending.succeed({false});
        settle();
        // Half of the ten-second wait, so the next question is scheduled but not due when the
        // model is released. The later wait passes that moment.
        wait(5s);
        model.reset();
        wait(10min);
        EXPECT_EQ(api->indexStates.size(), 1u) << failed;
        EXPECT_EQ(scheduler->pendingCount(), 0u) << failed;
    }
}

TEST_F(TransactionsListModelTest, ReleasingTheModelBeforeTheFilterHopsRunsNothing) {
    // Built without make(), which would settle and run the very hops that must still be
    // outstanding when the model is released.
    auto model =
        std::make_shared<Model>(listAccountId, TransactionsStatus::PROCESSED, std::nullopt, api, scheduler);
    model.reset();
    scheduler->run();
    EXPECT_EQ(openTransactionCalls(), 0u);
}

// Notification flow

TEST_F(TransactionsListModelTest, ANotificationLoadsTheAccountsAndTheFirstAnswerResolvesIt) {
    auto model = make(listAccountId, TransactionsStatus::PROCESSED, "2024-03/1");
    ASSERT_EQ(api->accounts.size(), 1u);
    EXPECT_FALSE(api->accounts[0].arguments); // the cache may answer
    EXPECT_TRUE(model->isLoading.value());
    // The id may come from a link: nothing is asked for it, not even by the construction-time
    // resets, a retry or a cleared search, until the accounts list holds it.
    model->fetchTransactions();
    typeText(*model, "");
    EXPECT_TRUE(api->transactions.empty());
    EXPECT_TRUE(api->rebuilds.empty());
    EXPECT_TRUE(api->indexStates.empty());

    // The wanted account comes second, so the model must find it by its id and cannot just take
    // the first one.
    api->accounts[0].pending.succeed(listAccounts({listAccount("CH1111"), listAccount(listAccountId)}));
    settle();
    EXPECT_EQ(model->accountId, listAccountId);
    EXPECT_EQ(api->rebuilds.size(), 1u);
    EXPECT_EQ(api->indexStates.size(), 1u);
    // Exactly one call in total: the attempts before the accounts answer must not have been queued
    // and sent afterwards.
    ASSERT_EQ(api->transactions.size(), 1u);
    EXPECT_EQ(api->transactions[0].arguments.accountId, listAccountId);
    api->transactions.back().pending.succeed(listGroups({{"2024-03", false, 3}}));
    settle();
    ASSERT_TRUE(model->notificationTransaction);
    EXPECT_EQ(model->notificationTransaction->transactionBooking->bookingId, "2024-03/1");
    // The id is cleared as soon as it has been looked up, so that later answers are not searched
    // for it again.
    EXPECT_FALSE(model->notificationTransactionId);
    EXPECT_FALSE(model->showAccountNotFoundBanner.value());
}

TEST_F(TransactionsListModelTest, ANotificationTransactionIsPickedFromTheFirstAnswer) {
    // An identifier that carries a 64-character prefix equals the same identifier without it.
    const std::string prefix(64, 'P');
    // The list holds the id with its prefix, 64 + 21 = 85 characters, while the notification names
    // the 21 characters alone. They must match, and from then on the calls use the full id of the
    // list.
    const std::string prefixedAccount = prefix + listAccountId;
    struct Case {
        const char* name;
        std::string notificationId;
        std::string bookingId;
        bool found;
    };
    const std::vector<Case> cases{
        {"equal", "2024-03/1", "2024-03/1", true},
        {"with a 64-character prefix", "2024-03/1", std::string(64, 'B') + "2024-03/1", true},
        {"different", "2024-03/9", "2024-03/1", false},
    };
    for (const auto& c : cases) {
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = make(listAccountId, TransactionsStatus::PROCESSED, c.notificationId);
        // The accounts list holds the full id, which replaces the given one.
        api->accounts[0].pending.succeed(listAccounts({listAccount(prefixedAccount)}));
        settle();
        EXPECT_EQ(model->accountId, prefixedAccount) << c.name;
        ASSERT_FALSE(api->transactions.empty()) << c.name;
        EXPECT_EQ(api->transactions.back().arguments.accountId, prefixedAccount) << c.name;
        ASSERT_FALSE(api->rebuilds.empty()) << c.name;
        EXPECT_EQ(api->rebuilds.back().arguments, prefixedAccount) << c.name;

        auto answer = listGroups({{"2024-03", false, 3}});
        // Row 1 gets the booking id of the case, and row 2 loses its own. In the case without a
        // match the lookup goes past row 2 as well, so it has to cope with a booking that has no
        // id.
        answer.transactionGroups[0].transactions->edit().at(1).transactionBooking->bookingId = c.bookingId;
        answer.transactionGroups[0].transactions->edit().at(2).transactionBooking->bookingId.reset();
        api->transactions.back().pending.succeed(answer);
        settle();
        EXPECT_FALSE(model->notificationTransactionId) << c.name;
        EXPECT_EQ(model->notificationTransaction.has_value(), c.found) << c.name;
        // The banner appears for a missing transaction too, not just for a missing account as its
        // name suggests. Here the account was found in all three cases.
        EXPECT_EQ(model->showAccountNotFoundBanner.value(), !c.found) << c.name;
        if (c.found)
            EXPECT_EQ(model->notificationTransaction->transactionBooking->bookingId, c.bookingId) << c.name;
        // Later answers are not searched again.
        model->fetchTransactions();
        settle();
        api->transactions.back().pending.succeed(answer);
        settle();
        // The same answer arrives a second time. The banner keeps its state, whether the
        // transaction was found or not.
        EXPECT_EQ(model->showAccountNotFoundBanner.value(), !c.found) << c.name;
    }
}

TEST_F(TransactionsListModelTest, ANotificationWhoseAccountIsMissingShowsTheBannerAndLoadsNothingMore) {
    auto model = make(listAccountId, TransactionsStatus::PROCESSED, "BK-1");
    const auto rebuilds = api->rebuilds.size();
    api->accounts[0].pending.succeed(listAccounts({listAccount("CH0000000000000000000")}));
    settle();
    EXPECT_TRUE(model->showAccountNotFoundBanner.value());
    EXPECT_EQ(api->rebuilds.size(), rebuilds);
    // An id the accounts list does not hold is never asked for, and its list is not called empty.
    model->fetchTransactions();
    settle();
    EXPECT_TRUE(api->transactions.empty());
    EXPECT_FALSE(model->showEmptyState());
    // A failed accounts load reaches no property.
    auto failing = make(listAccountId, TransactionsStatus::PROCESSED, "BK-1");
    // The first model shares this client and its accounts call is already answered, so the newest
    // call is the one that belongs to the second model.
    api->accounts.back().pending.fail(listApiError(500));
    settle();
    EXPECT_FALSE(failing->error.value());
    EXPECT_FALSE(failing->showAccountNotFoundBanner.value());
    EXPECT_FALSE(failing->isLoading.value());
    EXPECT_FALSE(failing->showEmptyState()) << "nothing was asked: no \"no transactions\"";
}

// Errors and loading flags

TEST_F(TransactionsListModelTest, TheLatestErrorOfAnyLoaderWinsAndOnlyThreeLoadersCountAsLoading) {
    auto model = make();
    api->rebuilds.back().pending.fail(listApiError(500));
    settle();
    ASSERT_TRUE(model->error.value());
    // The failed rebuild reaches the model's error although the list itself is still loading,
    // which the next check confirms.
    EXPECT_EQ(model->error.value()->as<APIError>()->status, 500);
    // The index state is not a load of the list.
    EXPECT_TRUE(model->isLoading.value());
    api->transactions.back().pending.succeed(listGroups({{"2024-03", false, 1}}));
    settle();
    // The index state call is still unanswered at this point, and the model nevertheless counts as
    // no longer loading.
    EXPECT_FALSE(model->isLoading.value());
    // A success publishes its absent error, which wins.
    EXPECT_FALSE(model->error.value());
    EXPECT_FALSE(model->searchIndexStateProvider->error.value());
}

// Pure parts

TEST(TransactionsListViewModelParts, SearchHitsAreGroupedByMonthInTheOrderTheMonthsFirstOccur) {
    // This test has no fixture, so it sets up locale and time zone itself.
    LocaleScope locale("en_US");
    TimeZoneScope zone("UTC");
    std::vector<AccountTransactionsSearchResult> hits(5);
    // Expected result: March first with h0 and h3, then the undated h1 and h4 as a group of their
    // own, then February with h2. Groups follow the first hit of each month and are not sorted by
    // date; otherwise February would come before March.
    const std::vector<std::optional<const char*>> dates{
        "2024-03-05T08:00:00Z", std::nullopt, "2024-02-01T08:00:00Z", "2024-03-20T08:00:00Z", std::nullopt};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        hits[i].id = "h" + std::to_string(i);
        if (dates[i])
            hits[i].bookingDate = at(*dates[i]);
    }
    // Only the first hit gets all the details, to follow each field through the conversion:
    // payment id, area and sanity value go into the payment part, type, booking id and value date
    // into the booking part.
    hits[0].paymentId = "P-0";
    hits[0].area = TransactionArea::payment;
    hits[0].bookingType = BookingType::credit;
    hits[0].sanityValue = SanityValue::optionalDataMissing;
    hits[0].valueDate = at("2024-03-06T00:00:00Z");
    hits[0].bookingId = "B-0";

    const auto groups = TransactionsListViewModel::groupSearchResultsByMonth(hits);
    ASSERT_EQ(groups.size(), 3u);
    std::vector<std::vector<std::string>> ids;
    for (const auto& group : groups) {
        ids.emplace_back();
        for (const auto& transaction : group)
            ids.back().push_back(*transaction.id);
    }
    EXPECT_EQ(ids, (std::vector<std::vector<std::string>>{{"h0", "h3"}, {"h1", "h4"}, {"h2"}}));

    const auto& converted = groups[0][0];
    ASSERT_TRUE(converted.transactionPayment);
    EXPECT_EQ(converted.transactionPayment->paymentId, "P-0");
    EXPECT_EQ(converted.transactionPayment->transactionArea, TransactionArea::payment);
    EXPECT_EQ(converted.transactionPayment->sanityValue, SanityValue::optionalDataMissing);
    ASSERT_TRUE(converted.transactionBooking);
    EXPECT_EQ(converted.transactionBooking->type, BookingType::credit);
    EXPECT_EQ(converted.transactionBooking->bookingId, "B-0");
    EXPECT_EQ(converted.transactionBooking->valueDate, at("2024-03-06T00:00:00Z"));
    // A search hit carries neither a balance nor a notification, so both stay absent in the
    // converted transaction and are not filled with defaults.
    EXPECT_FALSE(converted.transactionBooking->balance);
    EXPECT_FALSE(converted.notification);
}

TEST_F(TransactionsListModelTest, RowsSortByBookingDateWithUndatedOnesLast) {
    const auto early = listBooking("2024-03", 1, "a");
    const auto late = listBooking("2024-03", 20, "b");
    Transaction undated;
    // The two transactions are held by reference, so the locals above must outlive the list of
    // cases.
    struct Case {
        TransactionsStatus status;
        const Transaction& a;
        const Transaction& b;
        bool before;
    };
    // Processed bookings run from newest to oldest, pending ones from the earliest on. A processed
    // booking without a date comes after a dated one. Two undated ones are equal, so neither is
    // before the other; a sort needs that, as an order that says yes both ways is not valid.
    const std::vector<Case> cases{
        {TransactionsStatus::PROCESSED, late, early, true},
        {TransactionsStatus::PROCESSED, early, late, false},
        {TransactionsStatus::PENDING, early, late, true},
        {TransactionsStatus::PENDING, late, early, false},
        {TransactionsStatus::PROCESSED, early, undated, true},
        {TransactionsStatus::PROCESSED, undated, early, false},
        {TransactionsStatus::PENDING, undated, undated, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The empty id keeps the model from asking for transactions; the comparison depends on the
        // status alone.
        auto model = std::make_shared<Model>("", cases[i].status, std::nullopt, api, scheduler);
        EXPECT_EQ(model->sortsBefore(cases[i].a, cases[i].b), cases[i].before) << i;
    }
}

TEST_F(TransactionsListModelTest, SectionTitlesComeFromTheGroupOrFromTheFirstHit) {
    auto model = readyModel();
    TimeGroupTransaction march;
    march.timeGroupId = "2024-03";
    TimeGroupTransaction blank;
    // The title names only month and year, so any day of the month gives the same expected text.
    // Here it comes from the group id "2024-03".
    EXPECT_EQ(model->sectionTitle(std::nullopt, march), monthYearText(at("2024-03-10T00:00:00Z")));
    EXPECT_EQ(model->sectionTitle(std::nullopt, blank), "");
    EXPECT_EQ(model->sectionTitle(std::nullopt, std::nullopt), "");
    // Outside search mode a list does not matter.
    const std::vector<Transaction> february{listBooking("2024-02", 3, "f")};
    EXPECT_EQ(model->sectionTitle(february, march), monthYearText(at("2024-03-10T00:00:00Z")));

    typeText(*model, "rent");
    // In search mode the list decides: its first hit is from February, so the March group is
    // ignored. An empty list or an undated first hit gives an empty title and not March; only when
    // there is no list at all does the group count again.
    EXPECT_EQ(model->sectionTitle(february, march), monthYearText(at("2024-02-10T00:00:00Z")));
    EXPECT_EQ(model->sectionTitle(std::vector<Transaction>{}, march), "");
    EXPECT_EQ(model->sectionTitle(std::vector<Transaction>{Transaction{}}, march), "");
    EXPECT_EQ(model->sectionTitle(std::nullopt, march), monthYearText(at("2024-03-10T00:00:00Z")));
}

TEST_F(TransactionsListModelTest, TheEmptyStateTextFollowsModeAndStatus) {
    // An answer without any groups, so the empty state rests on a real answer and not on a load
    // that never happened.
    auto pending = readyModel(listGroups({}));
    EXPECT_TRUE(pending->showEmptyState());
    EXPECT_EQ(pending->emptyStateText(), L10n::accounts_basic_financial_overview_no_transactions_text());
    typeText(*pending, "zzz");
    // In search mode at once, but not searched yet: no "no results" for a text that may have hits.
    for (const auto pause : {0ms, 150ms, 149ms}) {
        wait(pause);
        EXPECT_TRUE(pending->showSearchedTransactions.value());
        EXPECT_FALSE(pending->showEmptyState()) << "during the typing pause";
    }
    // The pauses add up to 0 + 150 + 149 = 299 ms, so this last millisecond completes the typing
    // pause and starts the search. Up to its answer the empty state stays hidden, first because of
    // the pause and then because of the load.
    wait(1ms);
    EXPECT_FALSE(pending->showEmptyState()); // the search runs
    api->searches.back().pending.succeed(listHits(0, 0, 0));
    settle();
    EXPECT_TRUE(pending->showEmptyState());
    EXPECT_EQ(pending->emptyStateText(), L10n::generic_search_result_empty());

    // The other status has its own text for an empty list. The text does not depend on a load, so
    // the model is neither settled nor answered.
    auto booked = std::make_shared<Model>("", TransactionsStatus::PENDING, std::nullopt, api, scheduler);
    EXPECT_EQ(booked->emptyStateText(), L10n::accounts_basic_financial_overview_no_schedule_bookings_text());
}

} // namespace
} // namespace hvk
