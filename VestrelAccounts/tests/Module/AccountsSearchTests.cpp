// The accounts and transactions that the typed-text search finds: the entries and their routes,
// what the transaction search is asked, the bounds, failures, bad texts, and a query typed fast
// through the app core on virtual time (only the newest query's transactions show, and the other
// modules' results do not wait for them).
#include "AccountsTestSupport.h"
#include "Module/AccountsSearch.h"
#include "VestrelAccounts/Api/AccountsRequests.h"
#include "VestrelAccounts/Module/AccountDetailRoute.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/App/tests/SearchTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "foundation/Data.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace hvk::accountstest {
namespace {

using namespace std::chrono_literals;
using accounts_module::AccountsSearchClient;
using Result = SearchModel::Result;
using OtherSearchModule = search_test::SearchableModule<401>;

// The date is put in quotes and read by the shared JSON decoder, so "2026-03-01" becomes a date by
// the same rules as in an answer. The booking type stays unset; a test that needs one sets it
// afterwards.
AccountTransactionsSearchResult hit(std::string id, std::string description, const char* bookingDate,
                                    std::optional<Amount> amount = std::nullopt) {
    AccountTransactionsSearchResult result;
    result.id = std::move(id);
    result.description = std::move(description);
    result.bookingDate = JSONDecoder::shared().decode<Date>("\"" + std::string(bookingDate) + "\"");
    result.amount = amount;
    return result;
}

AccountTransactionsSearchResponse hits(std::vector<AccountTransactionsSearchResult> list) {
    AccountTransactionsSearchResponse response;
    // Counted before the list is moved away on the next line; afterwards its size could no longer
    // be relied on.
    response.totalMatches = std::ssize(list);
    response.transactions = std::move(list);
    return response;
}

std::vector<std::string> titlesOf(const SearchResults& list) {
    std::vector<std::string> titles;
    for (const auto& entry : list)
        titles.push_back(entry.title);
    return titles;
}

/// A client whose answers the test sends: the accounts at once, each transaction search through a
/// subject of its own, answered by account (its newest call) or by call number.
struct ScriptedSearchClient {
    // Read at the time of the search, so a test can change it between two searches. Empty makes
    // the accounts call fail.
    std::optional<AccountsResponse> accounts;
    // Runs in step with `pending`: entry i is the request that subject i answers. Whoever clears
    // one has to clear the other, or call numbers point to the wrong subject.
    std::vector<std::pair<std::string, AccountTransactionsSearchRequest>> searches;
    std::vector<PassthroughSubject<AccountTransactionsSearchResponse, Error>> pending;

    // The client holds only a weak pointer, so a copy left in the module's global client does not
    // keep the script alive. `self` must be the shared pointer that owns this object.
    AccountsSearchClient client(const std::shared_ptr<ScriptedSearchClient>& self) const {
        std::weak_ptr<ScriptedSearchClient> weak = self;
        return AccountsSearchClient{
            .accounts = [weak]() -> AnyPublisher<AccountsResponse, Error> {
                auto me = weak.lock();
                return answer(me ? me->accounts : std::nullopt);
            },
            .searchTransactions = [weak](std::string accountId, const AccountTransactionsSearchRequest& request)
                -> AnyPublisher<AccountTransactionsSearchResponse, Error> {
                auto me = weak.lock();
                if (!me)
                    return Empty<AccountTransactionsSearchResponse, Error>();
                me->searches.emplace_back(accountId, request);
                // The subject is stored before it is handed out, because the test answers through
                // the stored one later. Nothing is sent here, so a search stays open until the
                // test replies or fails it.
                me->pending.emplace_back();
                return me->pending.back();
            },
        };
    }
    // Looks from the end, so a second search of the same account hides the first. With calls A, B,
    // A, B the newest of "A" is 2; call 0 can then only be reached by its number.
    std::size_t newestCall(const std::string& accountId) const {
        // The index is unsigned: it is tested before it is lowered, so the loop ends after 0 and
        // does not run at all on an empty list.
        for (std::size_t i = searches.size(); i-- > 0;)
            if (searches[i].first == accountId)
                return i;
        // A reply to an account that was not searched throws and so fails the test, rather than
        // being dropped in silence.
        throw std::out_of_range("no search of " + accountId);
    }
    // Value first, then the completion: a finished subject passes nothing on. `at` throws for a
    // call that has not been made.
    void replyToCall(std::size_t call, const AccountTransactionsSearchResponse& response) {
        pending.at(call).send(response);
        pending.at(call).send(Completion<Error>::finished());
    }
    void reply(const std::string& accountId, const AccountTransactionsSearchResponse& response) {
        replyToCall(newestCall(accountId), response);
    }
    // Sends the failure without a value before it, as a request that timed out would end.
    void fail(const std::string& accountId) {
        pending.at(newestCall(accountId)).send(Completion<Error>::failure(Error(APIError::timeout())));
    }
};

class AccountsTextSearch : public ::testing::Test {
protected:
    void SetUp() override {
        processApi();
        // Three accounts with different parts: A matches "salary" and is searched, B does not
        // match by name but is searched, and C matches by name but is a custody account, whose
        // transactions are not searched.
        scripted->accounts = makeAccountsResponse({
            {.id = "A", .groupName = "Salary account", .balance = R"({"value": 1250.5, "currency": "CHF"})"},
            {.id = "B", .iban = std::nullopt, .accountNumber = "77.100.200-1", .groupName = "Savings",
             .balance = "null"},
            {.id = "C", .accountNumber = "5.555", .type = "CUSTODY_ACCOUNT", .groupName = "Salary deposit"},
        });
    }
    // The module's client is global. A test that puts a scripted one there must not pass it on to
    // the next.
    void TearDown() override { accounts_module::accountsSearchClient() = AccountsSearchClient::live(); }

    /// Every list the search publishes, in order, and whether it finished.
    struct Collected {
        std::vector<SearchResults> lists;
        bool finished = false;
        // Cancels the search when it is destroyed, so a test has to keep the returned object for
        // as long as it expects lists.
        AnyCancellable subscription;
    };
    std::shared_ptr<Collected> collect(std::string_view text) {
        auto collected = std::make_shared<Collected>();
        // The subscription lives in what it fills, so the sink holds it by plain pointer.
        auto* into = collected.get();
        // The first list may come while `sink` is still running, before the subscription is
        // assigned. That works because the object being filled exists already.
        collected->subscription =
            accounts_module::accountsTextSearch(text, scripted->client(scripted))
                .sink([into](const Completion<Never>&) { into->finished = true; },
                      [into](const SearchResults& list) { into->lists.push_back(list); });
        return collected;
    }

    std::shared_ptr<ScriptedSearchClient> scripted = std::make_shared<ScriptedSearchClient>();
};

TEST_F(AccountsTextSearch, AccountsAreFoundByNameNumberOrIbanWithoutCase) {
    const auto account = makeAccount({.id = "A", .iban = "CH93 0076 2011 6238 5295 7", .accountNumber = "16.238.529-57",
                                      .groupName = "Private Accounts"});
    struct Case {
        const char* text;
        bool found;
    };
    // The text may sit inside the name or number, as "238.529" does in "16.238.529-57". An IBAN is
    // found with its spaces and without them: "ch9300762011" runs over two gaps of the printed
    // form. An empty text matches nothing, though it is part of any string.
    const Case cases[] = {
        {"private", true}, {"ACCOUNTS", true},        {"238.529", true}, {"ch93 0076", true},
        {"ch9300762011", true}, {"savings", false}, {"", false},       {"anna", false}, // the owner is no key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(accounts_module::accountSearchEntry(account, c.text).has_value(), c.found);
    }
    const auto entry = *accounts_module::accountSearchEntry(account, "private");
    EXPECT_EQ(entry.title, "Private Accounts");
    EXPECT_EQ(entry.summary, "16.238.529-57");
    // Compared through the same formatting function as the entry, so the test does not fix the
    // written form of an amount.
    EXPECT_EQ(entry.resultValue, amountText(*account.balance()));
    EXPECT_EQ(entry.type, Result::ResultType::list);
    EXPECT_EQ(entry.url.absoluteString(), "//accounts/detail?accountId=A");
    EXPECT_TRUE(entry.contexts.empty()) << "only the typed-text search shows it";
    EXPECT_FALSE(entry.icon);

    const auto noBalance = makeAccount({.id = "B", .groupName = "Savings", .balance = "null"});
    // An account without a balance is still found; the entry just has no value to show.
    EXPECT_FALSE(accounts_module::accountSearchEntry(noBalance, "sav")->resultValue);
}

TEST_F(AccountsTextSearch, RoutesCarryTheIdsEscapedAndOpenTheTransactionInItsList) {
    // The ids and the text hold characters that have a meaning in a URL. Unescaped, "A&b=1" would
    // end the account id at "A" and add a parameter b, and "/../" could change the path.
    const auto account = makeAccount({.id = "A&b=1#x/../y", .groupName = "Odd"});
    const auto entry = *accounts_module::transactionSearchEntry(
        account, hit("T?q=\"1\" /..", "Rent", "2026-03-01", Amount{Decimal(-1200), "CHF"}), "r&nt #1");
    EXPECT_EQ(entry.url.host(), "accounts");
    EXPECT_EQ(entry.url.lastPathComponent(), "transaction");
    const auto query = queryParameters(entry.url);
    // Exactly three parameters, so the "&" and "=" inside the values did not start new ones.
    EXPECT_EQ(query.size(), 3u);
    EXPECT_EQ(query.at("accountId"), "A&b=1#x/../y");
    EXPECT_EQ(query.at("transactionId"), "T?q=\"1\" /..");
    EXPECT_EQ(query.at("searchText"), "r&nt #1");
    // A bare "#" would begin the fragment and cut the rest of the query off, the transaction id
    // included.
    EXPECT_EQ(entry.url.absoluteString().find('#'), std::string::npos);

    // The detail rule would hand the transaction to the finance manager; this route opens it here.
    const auto response = accounts_module::searchedTransactionResponse(entry.url);
    ASSERT_TRUE(response && response->is<ModularResponse::view>());
}

TEST_F(AccountsTextSearch, TransactionEntries) {
    const auto account = makeAccount({.id = "A", .groupName = "Salary account"});
    const auto rent = *accounts_module::transactionSearchEntry(
        account, hit("T1", "Rent March", "2026-03-01", Amount{Decimal(-1200), "CHF"}), "rent");
    EXPECT_EQ(rent.title, "Rent March");
    // `rfind` from position 0 tests for a beginning. What follows the separator depends on the
    // date format and is left open.
    EXPECT_EQ(rent.summary.rfind("Salary account · ", 0), 0u) << rent.summary;
    EXPECT_EQ(rent.resultValue, amountText(Amount{Decimal(-1200), "CHF"}));
    EXPECT_EQ(rent.type, Result::ResultType::transactions);
    // The parameters stand in alphabetical order and not in the order of use, which matters to
    // anyone who compares these URLs as text.
    EXPECT_EQ(rent.url.absoluteString(), "//accounts/transaction?accountId=A&searchText=rent&transactionId=T1");
    EXPECT_TRUE(rent.contexts.empty());
    auto bare = hit("T2", "", "2026-03-01");
    // `hit` sets a date in each case, so it has to be taken out again to get a transaction without
    // one.
    bare.bookingDate.reset();
    const auto untitled = *accounts_module::transactionSearchEntry(account, bare, "rent");
    // An empty description is replaced by a general title, and without a date the separator goes
    // as well, leaving the account name alone.
    EXPECT_EQ(untitled.title, L10n::generic_transactions());
    EXPECT_EQ(untitled.summary, "Salary account");
    EXPECT_FALSE(untitled.resultValue);

    // An empty id is treated like a missing one. Without an id the route could not name the
    // transaction, so there is no entry at all.
    EXPECT_FALSE(accounts_module::transactionSearchEntry(account, hit("", "No id", "2026-03-01"), "rent"));
    auto noId = hit("x", "No id", "2026-03-01");
    noId.id.reset();
    EXPECT_FALSE(accounts_module::transactionSearchEntry(account, noId, "rent"));
}

TEST_F(AccountsTextSearch, ADebitShowsItsAmountWithTheMinusSign) {
    const auto account = makeAccount({.id = "A", .groupName = "Salary account"});
    struct Case {
        const char* name;
        std::optional<BookingType> bookingType;
        Decimal answered, shown;
    };
    // The sign is taken from the booking type and not simply turned round: 2150 as a debit becomes
    // -2150, while -2150 stays -2150. Zero is left alone, and without a type the amount is shown
    // as it came.
    const Case cases[] = {
        {"a debit answered without sign", BookingType::debit, Decimal(2150), Decimal(-2150)},
        {"a debit answered with its sign keeps it", BookingType::debit, Decimal(-2150), Decimal(-2150)},
        {"a credit stays positive", BookingType::credit, Decimal(5400), Decimal(5400)},
        {"no booking type: as answered", std::nullopt, Decimal(80), Decimal(80)},
        {"a debit of nothing takes no sign", BookingType::debit, Decimal(0), Decimal(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto booked = hit("T1", "Miete Dezember", "2026-12-01", Amount{c.answered, "CHF"});
        booked.bookingType = c.bookingType;
        const auto entry = *accounts_module::transactionSearchEntry(account, booked, "miete");
        EXPECT_EQ(entry.resultValue, amountText(Amount{c.shown, "CHF"}));
    }
}

TEST_F(AccountsTextSearch, AccountsComeAtOnceAndTransactionsWhenEveryPaymentAccountHasAnswered) {
    // Nobody has replied yet, so what is checked next came during the subscription: the list of
    // accounts and the start of the transaction searches.
    auto collected = collect("salary");
    ASSERT_EQ(collected->lists.size(), 1u) << "the accounts do not wait for the transactions";
    EXPECT_EQ(titlesOf(collected->lists[0]), (std::vector<std::string>{"Salary account", "Salary deposit"}));
    // "Savings" does not match "salary" but is searched all the same: the text picks the accounts
    // to show, not those whose transactions are asked.
    ASSERT_EQ(scripted->searches.size(), 2u) << "payment accounts only (not the custody account)";
    EXPECT_EQ(scripted->searches[0].first, "A");
    EXPECT_EQ(scripted->searches[1].first, "B");
    const auto& request = scripted->searches[0].second;
    EXPECT_EQ(request.searchTerm, "salary");
    // One account may supply all the hits that are shown, so each is asked for the full maximum
    // and the joined list is cut afterwards.
    EXPECT_EQ(request.limit, accounts_module::accountsSearchMaximumTransactions);
    EXPECT_EQ(request.offset, 0);
    EXPECT_EQ(request.sortField, AccountTransactionsSearchDateField::bookingDate);
    EXPECT_EQ(request.sortOrder, SortOrder::descending);
    // The filters stay unset, so the text alone narrows the search.
    EXPECT_FALSE(request.amountRange || request.timeRange || request.dateField || request.bookingType);

    // A answers with January before March, and B follows with February. The expected order March,
    // February, January therefore has to come from sorting the joined hits, not from the order of
    // the answers.
    scripted->reply("A", hits({hit("A1", "Salary January", "2026-01-25"), hit("A2", "Salary March", "2026-03-25")}));
    // B is still open, so nothing new is published. A list with the hits of A alone would have
    // been the second one already.
    EXPECT_EQ(collected->lists.size(), 1u);
    scripted->reply("B", hits({hit("B1", "Salary February", "2026-02-25")}));
    ASSERT_EQ(collected->lists.size(), 2u);
    // The second list holds the transactions only and does not repeat the accounts, so whoever
    // shows the results has to join the lists.
    EXPECT_EQ(titlesOf(collected->lists[1]),
              (std::vector<std::string>{"Salary March", "Salary February", "Salary January"}))
        << "newest booking first across accounts";
    EXPECT_TRUE(collected->finished);
}

TEST_F(AccountsTextSearch, HitsAndAccountsAreBounded) {
    std::vector<AccountFields> many;
    // Eight accounts are more than enough only while the maximum stays below eight; a higher limit
    // needs more accounts here.
    for (int i = 0; i < 8; ++i)
        many.push_back({.id = "P" + std::to_string(i), .groupName = "Pay " + std::to_string(i)});
    scripted->accounts = makeAccountsResponse(many);
    auto collected = collect("zzz");
    ASSERT_EQ(scripted->searches.size(), accounts_module::accountsSearchMaximumAccounts);
    for (std::size_t i = 0; i < accounts_module::accountsSearchMaximumAccounts; ++i) {
        std::vector<AccountTransactionsSearchResult> page;
        // The days rise from 1 to 10, so the newest hits stand at the end of a page. Cutting the
        // joined list before sorting it would keep the wrong ones. Days below 10 get a zero in
        // front to form a valid date.
        for (int day = 1; day <= 10; ++day)
            page.push_back(hit("P" + std::to_string(i) + "-" + std::to_string(day), "Hit",
                               ("2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day)).c_str()));
        scripted->reply("P" + std::to_string(i), hits(page));
    }
    ASSERT_EQ(collected->lists.size(), 2u);
    EXPECT_TRUE(collected->lists[0].empty()) << "no account is named zzz";
    // Equal and not merely at most: the pages hold more hits than the limit, so the list has to be
    // full.
    EXPECT_EQ(std::ssize(collected->lists[1]), accounts_module::accountsSearchMaximumTransactions);
    for (const auto& entry : collected->lists[1]) {
        const auto id = queryParameters(entry.url).at("transactionId");
        // With N searched accounts the days 10 and 9 give 2N hits, so this holds as long as the
        // limit for transactions is no more than 2N. The hyphen belongs to the test: it tells day
        // 9 from other numbers that end in 9.
        EXPECT_TRUE(id.ends_with("-10") || id.ends_with("-9")) << id << ": only the newest two days are kept";
    }
}

TEST_F(AccountsTextSearch, FailuresGiveNoEntriesOfTheirKindAndNeverFailTheSearch) {
    auto collected = collect("salary");
    // A failed account counts as having answered. If it did not, the search would wait for A and
    // the hits of B would not appear.
    scripted->fail("A");
    scripted->reply("B", hits({hit("B1", "Salary February", "2026-02-25")}));
    ASSERT_EQ(collected->lists.size(), 2u);
    EXPECT_EQ(titlesOf(collected->lists[1]), std::vector<std::string>{"Salary February"});
    EXPECT_TRUE(collected->finished);

    scripted->accounts = std::nullopt;
    // Both lists are cleared together to keep their indexes in step.
    scripted->searches.clear();
    scripted->pending.clear();
    auto failed = collect("salary");
    // Without accounts there is nothing to search, so the search publishes one empty list and
    // finishes instead of passing the error on.
    ASSERT_EQ(failed->lists.size(), 1u);
    EXPECT_TRUE(failed->lists[0].empty());
    EXPECT_TRUE(failed->finished);
    EXPECT_TRUE(scripted->searches.empty());

    auto empty = collect("");
    EXPECT_TRUE(empty->finished);
    EXPECT_TRUE(scripted->searches.empty()) << "an empty text asks nothing";
}

TEST_F(AccountsTextSearch, BadTextsGoIntoTheBodyAsTheyAreAndNeverIntoThePath) {
    // Quotes and SQL signs, a path with query and fragment, accents and emoji, right-to-left
    // scripts, a very long text, and a NUL byte. The last one needs its length of 8, as a string
    // built from the pointer alone would end after "nul".
    const std::string texts[] = {
        "\"salary\" 'or' 1=1; --",
        "../../accounts/B?x=1#y",
        "caf\xC3\xA9 \xF0\x9F\x92\xB8\xF0\x9F\x8F\xA6",
        "\xD7\xA9\xD7\x9B\xD7\xA8 \xD8\xA5\xD9\x8A\xD8\xAC\xD8\xA7\xD8\xB1",
        std::string(6000, 'q'),
        std::string("nul\0byte", 8),
    };
    const auto base = *URL::parse("https://bank.example/api/v1/");
    for (const auto& text : texts) {
        // Shortens the trace, mainly for the text of 6000 characters.
        SCOPED_TRACE(text.substr(0, 30));
        scripted->searches.clear();
        scripted->pending.clear();
        auto collected = collect(text);
        ASSERT_EQ(scripted->searches.size(), 2u);
        // Compared with the full text, so nothing is trimmed, shortened or escaped before the
        // request is built.
        EXPECT_EQ(scripted->searches[0].second.searchTerm, text);
        // Both payment accounts have to answer, even with nothing, before the search can finish.
        scripted->reply("A", hits({}));
        scripted->reply("B", hits({}));
        EXPECT_TRUE(collected->finished);

        // Builds the HTTP request from the recorded search. The path depends on the base and the
        // account id alone, so it is the same for all six texts, also for the one that holds
        // "../../accounts/B".
        const auto request = AccountsRequests::searchTransactions(base, "A", scripted->searches[0].second);
        ASSERT_TRUE(request.url);
        EXPECT_EQ(request.url->absoluteString(), "https://bank.example/api/v1/accounts/A/transactions/search");
        ASSERT_TRUE(request.body);
        // Reading the body back compares the meaning and not the bytes, whichever way the encoder
        // escapes a character.
        const auto sent = JSONDecoder::shared().decode<AccountTransactionsSearchRequest>(stringFromData(*request.body));
        EXPECT_EQ(sent.searchTerm, text) << "escaped as JSON, read back unchanged";
    }
}

// Over an app core on virtual time: "sal", then "salary" typed after the pause. The first query's
// transactions answer late, after the second query began; they never show.
TEST_F(AccountsTextSearch, AQueryTypedFastShowsOnlyTheNewestQuerysResults) {
    OtherSearchModule::prepare();
    // Repeats the text in its title, which shows which query a result belongs to, and answers at
    // once, so it is there before the transactions.
    OtherSearchModule::answer() = [](std::string_view text, const auto&) -> SearchPublisher {
        return Just(SearchResults{Result::make({.title = "Other " + std::string(text),
                                                .confidence = 0.5F,
                                                .provider = "Other",
                                                .url = *URL::parse("//other"),
                                                .type = Result::ResultType::action})});
    };
    // The core reaches the search through the module, where no client can be passed in, so the
    // global one is replaced. TearDown puts the live one back.
    accounts_module::accountsSearchClient() = scripted->client(scripted);
    auto main = std::make_shared<TestScheduler>();
    // A core of its own on the test scheduler: time moves only when the test advances it, and the
    // shared core keeps its state.
    auto core = std::make_shared<AppCore>(main);
    auto titles = [&] { return titlesOf(core->searchResults.value()); };
    // Compares whole titles. "Other sal" is therefore not found in "Other salary", which the check
    // after the second query depends on.
    auto contains = [&](const std::string& title) {
        const auto list = titles();
        return std::find(list.begin(), list.end(), title) != list.end();
    };

    core->searchText = "sal";
    // Long enough for the typing pause to pass, so the search for "sal" really starts. It makes
    // the calls 0 and 1, for A and B.
    main->advance(500ms);
    ASSERT_EQ(scripted->searches.size(), 2u);
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return contains("Other sal") && contains("Salary account"); }))
        << "the other module and the accounts show while the transactions are still asked";
    EXPECT_TRUE(core->searchText.value() == "sal");

    core->searchText = "salary";
    main->advance(500ms);
    // The two calls of "sal" are still in the list and unanswered; 2 and 3 belong to "salary".
    ASSERT_EQ(scripted->searches.size(), 4u);
    EXPECT_EQ(scripted->searches[2].second.searchTerm, "salary");
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return contains("Other salary"); }));
    EXPECT_FALSE(contains("Other sal")) << "a new search empties the old results";

    // The first query's transactions answer now, after the second query began.
    scripted->replyToCall(0, hits({hit("OLD-A", "Salary old query", "2026-01-01")}));
    scripted->replyToCall(1, hits({hit("OLD-B", "Salary older query", "2026-01-02")}));
    // The results reach the core through a queue. Without emptying it first, the two checks below
    // could pass merely because the old hits had not arrived yet.
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    EXPECT_FALSE(contains("Salary old query"));
    EXPECT_FALSE(contains("Salary older query"));

    scripted->replyToCall(2, hits({hit("NEW", "Salary newest", "2026-03-25")}));
    // B has no hits but must answer, since the transactions are published only when both accounts
    // are done.
    scripted->replyToCall(3, hits({}));
    ASSERT_TRUE(search_test::advanceUntil(*main, [&] { return contains("Salary newest"); }));
    // Drained once more, so that the last checks see the final state: the newest transactions
    // beside the account and the other module's entry, and the search marked as ended.
    ASSERT_TRUE(search_test::drainResultsQueue(*core, main));
    EXPECT_FALSE(contains("Salary old query"));
    EXPECT_TRUE(contains("Salary account"));
    EXPECT_TRUE(contains("Other salary"));
    EXPECT_FALSE(core->isSearching.value());
    OtherSearchModule::prepare();
}

} // namespace
} // namespace hvk::accountstest
