// The transactions list screen and its row in the test host, over a client that answers when the
// test says.
#include "VestrelAccounts/Transactions/TransactionListRow.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"

#include "ControllableTransactionsApi.h"
#include "FilterPillTestSupport.h"
#include "TransactionsTestSupport.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "net/URLError.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using transactions_testing::at;
using transactions_testing::ControllableTransactionsApi;
using transactions_testing::decoded;
using transactions_testing::filterPillCross;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;

// The notification tests list an account with this same id, so that the model finds its account in
// the accounts answer.
const std::string screenAccountId = "CH9300762011623852957";

// Three months, each a different case. March holds two bookings, oldest first, so a newest-first
// check can't pass by leaving the answer's order alone. Their balances, -0.01 and 0, sit on either
// side of the tint limit. February has an empty list. January has one booking without a balance
// and says that more follow. Tests rely on these ids, texts and counts, for example on exactly two
// balance lines, so a change here reaches many of them.
TransactionGroupsResponse screenMonths() {
    return decoded<TransactionGroupsResponse>(R"({"transactionGroups": [
        {"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 31,
         "timeGroupId": "2024-03", "transactions": [
            {"sanityValue": "DATA_COMPLETE", "description": "Rent March", "amount": {"value": 1850, "currency": "CHF"},
             "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "BK-1", "type": "DEBIT",
                                    "bookingDate": "2024-03-01T08:00:00Z",
                                    "balance": {"value": -0.01, "currency": "CHF"}}},
            {"sanityValue": "DATA_COMPLETE", "description": "Salary", "amount": {"value": 5200, "currency": "CHF"},
             "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "BK-2", "type": "CREDIT",
                                    "bookingDate": "2024-03-25T08:00:00Z",
                                    "balance": {"value": 0, "currency": "CHF"}}}]},
        {"sanityValue": "DATA_COMPLETE", "hasMore": false, "timePeriod": "MONTH", "numberOfDays": 29,
         "timeGroupId": "2024-02", "transactions": []},
        {"sanityValue": "DATA_COMPLETE", "hasMore": true, "timePeriod": "MONTH", "numberOfDays": 31,
         "timeGroupId": "2024-01", "transactions": [
            {"sanityValue": "DATA_COMPLETE", "description": "Coffee Roasters",
             "amount": {"value": 4.5, "currency": "CHF"},
             "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingId": "BK-3", "type": "DEBIT",
                                    "bookingDate": "2024-01-12T08:00:00Z"}}]}]})");
}

/// Debit "Booking <n>" of CHF 10 + n, its booking `prefix`-<n> on `date`.
Transaction numberedBooking(int n, const std::string& prefix, Date date) {
    Transaction transaction;
    transaction.description = "Booking " + std::to_string(n);
    // The amount differs for each n, so booking 3 costs CHF 13 and two rows never show the same
    // sum.
    transaction.amount = Amount(Decimal(10 + n), "CHF");
    Transaction::TransactionBooking booking;
    booking.bookingId = prefix + "-" + std::to_string(n);
    booking.type = BookingType::debit;
    booking.bookingDate = date;
    transaction.transactionBooking = booking;
    return transaction;
}

/// `count` bookings of March 2024, "Booking 0" the newest.
TransactionGroupsResponse screenBookings(int count, bool hasMore) {
    TransactionGroupsResponse response;
    TimeGroupTransaction group;
    group.timeGroupId = "2024-03";
    group.hasMore = hasMore;
    // The list is optional and starts unset. Without a value here, the edit below would go through
    // an empty optional.
    group.transactions.emplace();
    // Booking i lies i days before 28 March: booking 27 falls on 1 March, booking 28 on 29
    // February. A long list therefore runs into earlier months by date, while its group id stays
    // 2024-03.
    for (int i = 0; i < count; ++i)
        group.transactions->edit().push_back(
            numberedBooking(i, "SB", at("2024-03-28T08:00:00Z").addingTimeInterval(-86400.0 * i)));
    response.transactionGroups.push_back(group);
    return response;
}

// A page of search hits numbered from `from`, so screenHits(40, 5, 45) gives hit-40 to hit-44 with
// amounts 41 to 45. The total is passed apart from the count, which lets one page claim more
// matches than it carries. Asking for the same range twice gives the same ids, and a count of 0
// gives an empty page that still has a total.
AccountTransactionsSearchResponse screenHits(int from, int count, std::int64_t total) {
    AccountTransactionsSearchResponse response;
    response.totalMatches = total;
    for (int i = from; i < from + count; ++i) {
        AccountTransactionsSearchResult hit;
        hit.id = "hit-" + std::to_string(i);
        hit.description = "Hit " + std::to_string(i);
        hit.amount = Amount(Decimal(i + 1), "CHF");
        hit.bookingType = BookingType::credit;
        // Every hit has the same date, so the hits of all pages fall into one month.
        hit.bookingDate = at("2024-03-05T08:00:00Z");
        response.transactions.push_back(hit);
    }
    return response;
}

// The fixture for the list screen. The api records each request with its arguments and leaves it
// pending, the test answers the newest one through back(), and settle carries the answer through
// the model to the rendered screen. Time passes when a test advances the scheduler, so delays and
// polling are under its control.
class TransactionsListScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::ensureFontProvider();
        // AppCore is one shared object, and a test here changes its login state, so each test sets
        // the state it starts from.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // On the immediate scheduler the decimals are loaded before the first screen is built, so
        // CHF amounts have their two decimals from the first render.
        currencies = CurrenciesStore::make(ImmediateScheduler::shared());
        currencies->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}}));
        // The override can be built once the store exists, hence the optional. It is declared
        // after the store and so goes before it when the fixture ends.
        currenciesOverride.emplace(currencies);
    }

    // The model gets the api the fixture holds at this moment. A test that puts in a fresh api
    // must do so before this call, or the model's requests land in the old one.
    std::shared_ptr<TransactionsListViewModel> makeModel(std::string id, TransactionsStatus status,
                                                         std::optional<std::string> notificationId = std::nullopt) {
        return std::make_shared<TransactionsListViewModel>(std::move(id), status, std::move(notificationId), api,
                                                           scheduler);
    }

    AnyView screen(std::shared_ptr<TransactionsListViewModel> model) {
        // The factory hands out the test's own model, so a test can drive the model directly and
        // watch the same screen react.
        return AnyView(TransactionsListView([model] { return model; }))
            .environmentObject(navigation)
            .environmentObject(AppCore::shared().shared_from_this());
    }

    void settle(TestHost& host) {
        // Work on the scheduler can give the host something to render, and rendering can put new
        // work on the scheduler, so the two take turns. Four rounds cover the chains in these
        // tests; a longer one needs another settle. Delays such as the 300 ms after typing are
        // advanced by the tests themselves.
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host.runUntilIdle();
        }
    }

    /// The first page answered with `page` and the index with `ready`.
    void answerFirstLoads(TestHost& host, const TransactionGroupsResponse& page, bool ready = true) {
        // The requests are made while the screen comes up. Without this settle there might be none
        // to answer, and back() on an empty list is undefined.
        settle(host);
        api->transactions.back().pending.succeed(page);
        api->indexStates.back().pending.succeed({ready});
        api->rebuilds.back().pending.finish();
        // The screen shows the answers after this second settle. The follow-up request for a next
        // page, where there is one, is also made by then, so back() no longer means the first
        // page.
        settle(host);
    }

    /// The texts among `wanted` in the order the screen shows them.
    std::vector<std::string> shownInOrder(TestHost& host, const std::vector<std::string>& wanted) {
        // Compares whole texts and keeps repeats, so a row shown twice appears twice in the result
        // and a missing one leaves a gap in the expected list.
        std::vector<std::string> texts;
        for (const auto& element : host.findAll(byKind(ElementKind::text)))
            if (std::find(wanted.begin(), wanted.end(), element.text()) != wanted.end())
                texts.push_back(element.text());
        return texts;
    }

    // The expected amounts, such as "1,850.00", are written the way this locale groups digits.
    LocaleScope locale{"en_US"};
    // Dates are turned into day texts in this zone. Nine hours west of UTC, the booking of 1 March
    // at 08:00Z would show as 29 February.
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<CurrenciesStore> currencies;
    std::optional<CurrenciesStore::SharedOverride> currenciesOverride;
    // Tests that run several cases replace it for each case, so that request counts and back()
    // start afresh.
    std::shared_ptr<ControllableTransactionsApi> api = std::make_shared<ControllableTransactionsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // Built from the scheduler, so it has to stay declared after it: members are initialized in
    // the order of declaration.
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
};

TEST_F(TransactionsListScreenTest, BookedTransactionsShowSearchFilterAndMonthsWithRowsNewestFirst) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    settle(host);
    // Only the first page covers the screen.
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur")) || host.exists(byIdentifier("loading_view_solid")));
    answerFirstLoads(host, screenMonths());
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur")) || host.exists(byIdentifier("loading_view_solid")));

    EXPECT_TRUE(host.exists(byText(L10n::generic_transactions())));
    EXPECT_TRUE(host.exists(byIdentifier("search_bar")));
    EXPECT_TRUE(host.exists(byText(L10n::documents_filter_title())));
    // No search has run, so the number in brackets is 0. Once a search is answered, it is the
    // total of matches.
    EXPECT_TRUE(host.exists(byText("(0)")));
    // The header names the month, so any day of that month gives the text to look for.
    EXPECT_TRUE(host.exists(byText(monthYearText(at("2024-03-15T00:00:00Z")))));
    EXPECT_TRUE(host.exists(byText(monthYearText(at("2024-01-15T00:00:00Z")))));
    // A month without transactions gets no section.
    EXPECT_FALSE(host.exists(byText(monthYearText(at("2024-02-15T00:00:00Z")))));
    // The answer lists Rent March before Salary. The expected order therefore holds only if the
    // rows are sorted by date within the month.
    EXPECT_EQ(shownInOrder(host, {"Rent March", "Salary", "Coffee Roasters"}),
              (std::vector<std::string>{"Salary", "Rent March", "Coffee Roasters"}));
    EXPECT_TRUE(host.exists(byText(dayMonthYearText(at("2024-03-01T08:00:00Z")))));
    // The amount in the data is a positive 1850; the minus comes from the booking type DEBIT.
    EXPECT_EQ(host.find(byTextContaining("1,850.00")).text().front(), '-');
    // Balances show in the grouped list.
    EXPECT_EQ(host.findAll(byIdentifier("transaction_row_balance")).size(), 2u);
    EXPECT_FALSE(host.exists(byIdentifier("transactions_connection_error")));
    EXPECT_FALSE(host.exists(byIdentifier("transactions_empty")));
}

TEST_F(TransactionsListScreenTest, PendingWithoutTransactionsShowsOnlyTheCentredText) {
    TestHost host(screen(makeModel("", TransactionsStatus::PENDING)));
    settle(host);
    // With an empty account id, not even the first page is asked for, so there is nothing to
    // answer before the checks.
    EXPECT_TRUE(api->transactions.empty());
    EXPECT_TRUE(host.exists(byText(L10n::accounts_basic_financial_overview_balance_preview_title_text())));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_basic_financial_overview_no_schedule_bookings_text())));
    EXPECT_FALSE(host.exists(byIdentifier("search_bar")));
    EXPECT_FALSE(host.exists(byText(L10n::documents_filter_title())));
    EXPECT_FALSE(host.exists(byIdentifier("transactions_list")));
}

TEST_F(TransactionsListScreenTest, BookedWithoutTransactionsShowsTheTextBelowTheFilter) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    settle(host);
    // While the first page loads, no empty text.
    EXPECT_FALSE(host.exists(byIdentifier("transactions_empty")));
    // An answer without any groups, which is different from a month with an empty list: the list
    // as a whole has nothing to show.
    answerFirstLoads(host, decoded<TransactionGroupsResponse>(R"({"transactionGroups": []})"));
    EXPECT_TRUE(host.exists(byIdentifier("search_bar")));
    EXPECT_TRUE(host.exists(byText("(0)")));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_basic_financial_overview_no_transactions_text())));
    // An empty list must not keep a loading row, which would promise rows that never come.
    EXPECT_FALSE(host.exists(byIdentifier("transactions_loading_row")));
}

TEST_F(TransactionsListScreenTest, AFailedLoadWithoutConnectionShowsTheErrorScreenAndItsRetryLoadsAgain) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    settle(host);
    // A timeout counts as having no connection, just like the notConnectedToInternet error used in
    // other tests.
    api->transactions.back().pending.fail(Error(URLError{URLError::Code::timedOut, ""}));
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("transactions_connection_error")));
    EXPECT_TRUE(host.exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    EXPECT_FALSE(host.exists(byIdentifier("search_bar")));

    // Taken before the tap, so the check below shows that one tap makes exactly one request.
    const auto calls = api->transactions.size();
    host.find(byText(L10n::offline_error_retry_button_text())).tap();
    settle(host);
    ASSERT_EQ(api->transactions.size(), calls + 1);
    // The retry has to repeat the first request. Different arguments would mean that the failed
    // load had already moved the paging on.
    EXPECT_EQ(api->transactions.back().arguments, api->transactions.front().arguments);
    // The error screen goes as soon as the retry starts, while its request is still unanswered.
    EXPECT_FALSE(host.exists(byIdentifier("transactions_connection_error")));
    api->transactions.back().pending.succeed(screenMonths());
    settle(host);
    EXPECT_TRUE(host.exists(byText("Salary")));
}

TEST_F(TransactionsListScreenTest, AServerErrorIsABannerAboveWhatWasLoaded) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    answerFirstLoads(host, screenMonths());
    // A second load on top of the months already shown, so that its failure has something it could
    // wrongly remove.
    model->fetchTransactions();
    settle(host);
    // An answer from the server with an error status, as opposed to a URLError, where no answer
    // came. Its title is the text the banner shows.
    APIError refused;
    refused.status = 503;
    refused.title = "Transactions are not available now";
    api->transactions.back().pending.fail(Error(refused));
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("transactions_connection_error")));
    EXPECT_TRUE(host.exists(byText("Transactions are not available now")));
    // The rows of the first load must outlive the failed one.
    EXPECT_TRUE(host.exists(byText("Salary")));
    EXPECT_FALSE(host.exists(byIdentifier("transactions_empty")));
}

TEST_F(TransactionsListScreenTest, TheConnectionErrorWinsOverTheAccountNotFoundBanner) {
    // The account is listed, but its first answer holds no transaction of the notification.
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED, "BK-none");
    TestHost host(screen(model));
    settle(host);
    // With a notification id the model also asks for the accounts. That answer is given first, and
    // the settle after it lets the model act on it before the transactions are answered.
    api->accounts.back().pending.succeed(
        AccountsResponse("", "", std::nullopt, std::nullopt, std::nullopt,
                         {Account(screenAccountId, "1", std::nullopt, std::nullopt, AccountType::account,
                                  Account::Group{1, "Payments", 0, false}, "o", "Anna", std::nullopt, std::nullopt,
                                  std::nullopt, Account::Permissions{}, std::nullopt, false, std::nullopt, std::nullopt,
                                  false, std::nullopt, std::nullopt)},
                         std::nullopt));
    settle(host);
    // These months hold BK-1 to BK-3, so BK-none can't be found and the banner appears.
    api->transactions.back().pending.succeed(screenMonths());
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("transactions_account_not_found")));
    EXPECT_TRUE(host.exists(byTextContaining(L10n::accounts_module_account_not_found())));
    // A new request is needed here, since the earlier one has been answered and can't fail any
    // more.
    model->fetchTransactions();
    settle(host);
    api->transactions.back().pending.fail(Error(URLError{URLError::Code::notConnectedToInternet, ""}));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("transactions_connection_error")));
    // Both conditions hold now: the transaction is still not found and the connection is gone. The
    // error screen takes the place of the banner.
    EXPECT_FALSE(host.exists(byIdentifier("transactions_account_not_found")));
}

TEST_F(TransactionsListScreenTest, ThePushedTransactionOpensFullScreenOnce) {
    // BK-2 is the Salary booking of screenMonths, which is why the presented transaction is
    // checked for that description.
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED, "BK-2");
    TestHost host(screen(model));
    settle(host);
    api->accounts.back().pending.succeed(
        AccountsResponse("", "", std::nullopt, std::nullopt, std::nullopt,
                         {Account(screenAccountId, "1", std::nullopt, std::nullopt, AccountType::account,
                                  Account::Group{1, "Payments", 0, false}, "o", "Anna", std::nullopt, std::nullopt,
                                  std::nullopt, Account::Permissions{}, std::nullopt, false, std::nullopt, std::nullopt,
                                  false, std::nullopt, std::nullopt)},
                         std::nullopt));
    settle(host);
    api->transactions.back().pending.succeed(screenMonths());
    settle(host);
    // Must stop the test when nothing was presented, as the next line reads through the optional.
    ASSERT_TRUE(navigation->state.value());
    const auto& state = *navigation->state.value();
    EXPECT_EQ(state.type, NavigationModel::NavigationType::fullScreen);
    EXPECT_EQ(state.url.absoluteString(), DataURL::Accounts::transactionDetails().absoluteString());
    // The pointer form of any_cast gives null when the data holds another type, so a wrong payload
    // fails the assertion below and doesn't throw.
    const auto* shown = std::any_cast<Transaction>(&state.data);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->description, "Salary");

    // The same screen with a model without notification id opens nothing.
    auto other = std::make_shared<NavigationModel>(scheduler);
    auto plain = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    // Put together by hand, because screen() always hands in the fixture's navigation model.
    TestHost again(AnyView(TransactionsListView([plain] { return plain; }))
                       .environmentObject(other)
                       .environmentObject(AppCore::shared().shared_from_this()));
    answerFirstLoads(again, screenMonths());
    EXPECT_FALSE(other->state.value());
}

TEST_F(TransactionsListScreenTest, TypingAndPresentingRunTheListsBodyOnlyWhenWhatItShowsChanges) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    answerFirstLoads(host, screenMonths());
    ASSERT_TRUE(host.exists(byText("Salary")));
    // The baselines are taken after the first page has been drawn, so the runs needed to load it
    // aren't counted below.
    const auto listRuns = host.bodyRuns<TransactionsListView>();
    const auto rowRuns = host.bodyRuns<TransactionListItem>();
    // Guards the comparisons below: with a count of 0, "unchanged" would hold even if no row had
    // ever been counted.
    ASSERT_GT(rowRuns, 0u);

    // Two characters search nothing yet: the field takes them, the list and its rows stay.
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("hi"));
    // Lets the delay after typing pass, so that the list staying as it is can't be explained by a
    // search still waiting its turn.
    scheduler->advance(300ms);
    settle(host);
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "hi");
    EXPECT_EQ(model->searchText.peek(), "hi");
    EXPECT_EQ(host.bodyRuns<TransactionsListView>(), listRuns);
    EXPECT_EQ(host.bodyRuns<TransactionListItem>(), rowRuns);

    // A presentation through the list's level runs none of the bodies that only act on it.
    navigation->present(URL::parse("//accounts/detail?accountId=A").value(), {},
                        NavigationModel::NavigationType::fullScreen);
    settle(host);
    ASSERT_TRUE(navigation->state.value());
    EXPECT_EQ(host.bodyRuns<TransactionsListView>(), listRuns);
    EXPECT_EQ(host.bodyRuns<TransactionListItem>(), rowRuns);

    // The third character searches: the list shows the search's rows.
    ASSERT_TRUE(host.find(byKind(ElementKind::textField)).type("t"));
    // Checked before any time passes: the list switches to search with the key itself, not when
    // the request goes out 300 ms later.
    EXPECT_GT(host.bodyRuns<TransactionsListView>(), listRuns);
    EXPECT_EQ(host.find(byKind(ElementKind::textField)).value(), "hit");
}

/// A parent that builds again at every tick, each time with a new factory for the same list.
struct TickingParent {
    // The count registers with its owner, so setting it tells the observers of the whole object.
    struct Ticks : ObservableObject {
        Published<int> count{this, 0};
    };
    std::shared_ptr<Ticks> ticks;
    std::shared_ptr<TransactionsListViewModel> model;
    AnyView body(ViewContext& cx) const {
        // Observing the ticks here makes this body run again when the count changes. The count is
        // also drawn as text, which lets the test prove that it did.
        auto& observed = cx.observedObject(ticks);
        return VStack({Text("tick " + std::to_string(observed.count.value())),
                       AnyView(TransactionsListView([m = model] { return m; }))});
    }
};

TEST_F(TransactionsListScreenTest, AParentThatBuildsAgainKeepsTheListWithoutRunningItsBody) {
    auto ticks = std::make_shared<TickingParent::Ticks>();
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    // Built without screen(), since the list has to sit inside the parent, with the environment
    // objects set around both.
    TestHost host(AnyView(TickingParent{ticks, model})
                      .environmentObject(navigation)
                      .environmentObject(AppCore::shared().shared_from_this()));
    answerFirstLoads(host, screenMonths());
    ASSERT_TRUE(host.exists(byText("Salary")));
    const auto listRuns = host.bodyRuns<TransactionsListView>();
    // Changes nothing the list depends on; the list merely receives a new factory that returns the
    // same model.
    ticks->count = 1;
    settle(host);
    ASSERT_TRUE(host.exists(byText("tick 1"))) << "the parent built again";
    EXPECT_EQ(host.bodyRuns<TransactionsListView>(), listRuns);
    EXPECT_TRUE(host.exists(byText("Salary")));
}

TEST_F(TransactionsListScreenTest, ALoginAgainRestartsTheNotificationFlowOnlyWithANotificationId) {
    for (const bool withId : {true, false}) {
        // A fresh api for each pass, so that the accounts requests of the first pass don't count
        // in the second.
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED,
                               withId ? std::optional<std::string>("BK-9") : std::nullopt);
        TestHost host(screen(model));
        settle(host);
        // A failed accounts load leaves the notification id waiting.
        if (withId)
            api->accounts.back().pending.fail(Error(URLError{URLError::Code::notConnectedToInternet, ""}));
        settle(host);
        // Counted after the failure has settled, so that a request made in response to it would
        // not pass for one made by the login.
        const auto before = api->accounts.size();
        // The flag goes to false and back to true with a settle after each, so the screen sees two
        // separate changes and not just the final state, which equals the first.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{false});
        settle(host);
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        settle(host);
        // One more accounts request with the waiting id, none without it: a model that has no
        // notification to look for has nothing to restart.
        EXPECT_EQ(api->accounts.size(), before + (withId ? 1u : 0u)) << withId;
    }
}

TEST_F(TransactionsListScreenTest, TheIndexBannerAndTheDisabledFilterLastUntilTheIndexIsReady) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    // The page itself is answered as usual. Just the index says that it isn't ready, so the rows
    // show while the filter stays closed.
    answerFirstLoads(host, screenMonths(), false);
    EXPECT_TRUE(host.exists(byTextContaining(L10n::transactions_filter_indexing_not_completed())));
    EXPECT_FALSE(host.find(byIdentifier("transactions_filter_entry")).isEnabled());

    host.advance(0s);
    // The model asks for the index state again after a delay, and ten seconds reach it. This has
    // to come before the next answer, because the first request has already been used up.
    scheduler->advance(10s);
    host.runUntilIdle();
    api->indexStates.back().pending.succeed({true});
    settle(host);
    EXPECT_FALSE(host.exists(byTextContaining(L10n::transactions_filter_indexing_not_completed())));
    EXPECT_TRUE(host.find(byIdentifier("transactions_filter_entry")).isEnabled());
}

TEST_F(TransactionsListScreenTest, TheFilterEntryPushesTheFilterScreenAndItsPillsSearch) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    // The filter screen is pushed, so this screen needs a navigation stack around it.
    TestHost host(NavigationStack(screen(model)));
    answerFirstLoads(host, screenMonths());
    host.find(byIdentifier("transactions_filter_entry")).tap();
    settle(host);
    EXPECT_TRUE(model->showFilterView.value());
    EXPECT_TRUE(host.exists(byText(L10n::transactions_filter_navigation_title())));
    // Changes on the filter screen wait until it closes.
    model->filterViewModel->selectedTransactionType = BookingTypeFilter::credit;
    settle(host);
    // The changed type alone sends nothing, even though the model already holds it.
    EXPECT_TRUE(api->searches.empty());
    host.find(byText(L10n::transactions_filter_show_transactions())).tap();
    settle(host);
    EXPECT_FALSE(model->showFilterView.value());
    // One search for the whole visit to the filter screen, and it goes out on closing without the
    // 300 ms that typed text waits for.
    ASSERT_EQ(api->searches.size(), 1u);
    // The arguments are a pair, and its second part carries the search parameters.
    EXPECT_EQ(api->searches[0].arguments.second.bookingType, BookingTypeFilter::credit);
    // The pill shows below the filter entry; its cross clears the filter and leaves search mode.
    EXPECT_TRUE(host.exists(byText(L10n::transactions_filter_transaction_type_income())));
    EXPECT_TRUE(host.exists(byIdentifier("transactions_search_list")));
    // Finding the cross by its plain identifier works because one filter is set. With two pills
    // the tests use filterPillCross, which takes the pill's id.
    host.find(byIdentifier("filter_pill_remove")).tap();
    settle(host);
    EXPECT_FALSE(host.exists(byText(L10n::transactions_filter_transaction_type_income())));
    EXPECT_TRUE(host.exists(byIdentifier("transactions_list")));
}

TEST_F(TransactionsListScreenTest, APillsCrossKeepsItsIdWhileAnotherPillGoes) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(NavigationStack(screen(model)));
    answerFirstLoads(host, screenMonths());
    host.find(byIdentifier("transactions_filter_entry")).tap();
    settle(host);
    auto& filter = *model->filterViewModel;
    // Two filters of different kinds give two pills, so one can be removed while the other stays.
    filter.selectedTransactionType = BookingTypeFilter::credit;
    filter.isAmountRangeEnabled = true;
    filter.amountRangeMinimum = 100;
    settle(host);
    host.find(byText(L10n::transactions_filter_show_transactions())).tap();
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("transactions_search_list")));
    // The element is kept across the renders that follow. It stands for what a user saw before the
    // other pill went away.
    const auto typeCross = filterPillCross(host, "transactionType");
    const auto before = typeCross.id();

    filterPillCross(host, "amountMin").tap();
    settle(host);
    EXPECT_FALSE(filter.amountRangeMinimum.get());
    // The pills the screen shows are a copy of the filter's own list, and the two must agree after
    // a removal.
    ASSERT_EQ(model->userSelectedFilterPills.get(), filter.selectedFilters.get());
    EXPECT_TRUE(host.exists(byIdentifier("transactions_search_list")));
    // The id is what a tap is sent with. If it came from the pill's position, removing a neighbour
    // could hand it to another pill or to none.
    EXPECT_EQ(filterPillCross(host, "transactionType").id(), before);

    // A tap that left before those renders still reaches the remaining pill.
    typeCross.tap();
    settle(host);
    // Removing the type pill puts the type back to "all", and with no filter left the grouped list
    // returns.
    EXPECT_EQ(filter.selectedTransactionType.get(), BookingTypeFilter::all);
    EXPECT_FALSE(host.exists(byIdentifier("filter_pill_remove")));
    EXPECT_TRUE(host.exists(byIdentifier("transactions_list")));
}

TEST_F(TransactionsListScreenTest, AShortFirstAnswerAsksForMoreAtOnceALongerOneWaitsForTheLoadingRow) {
    struct Case {
        int count;
        bool asksAtOnce;
    };
    // The counts lie on either side of ten rows. Both must end at a limit of 40, whichever way the
    // second page is asked for.
    for (const auto& c : std::vector<Case>{{8, true}, {12, false}}) {
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
        TestHost host(screen(model));
        answerFirstLoads(host, screenBookings(c.count, true));
        // More than 10 loaded: the loading row, coming into the list, asked for the next page.
        ASSERT_EQ(api->transactions.back().arguments.limit, 40) << c.count;
        EXPECT_TRUE(host.exists(byIdentifier("transactions_loading_row"))) << c.count;
        EXPECT_EQ(model->currentLimit, 40) << c.count;
        // The next page comes without the full-screen loading.
        EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur")) || host.exists(byIdentifier("loading_view_solid")));
        // Everything there: no loading row, nothing more asked.
        api->transactions.back().pending.succeed(screenBookings(c.count + 2, false));
        settle(host);
        // Taken after the final answer has settled. A request made after this point would be one
        // too many.
        const auto calls = api->transactions.size();
        EXPECT_FALSE(host.exists(byIdentifier("transactions_loading_row"))) << c.count;
        settle(host);
        EXPECT_EQ(api->transactions.size(), calls) << c.count;
    }
}

// The last detailed month complete: the loading row asks for one more month. Until that answer
// comes the row stays the same row, so it asks nothing more, however often the list is drawn.
TEST_F(TransactionsListScreenTest, TheLoadingRowAsksOncePerAnswerWhileTheNextMonthIsOnItsWay) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    // March is complete with 12 rows, so the next step can't be a larger page of March; it has to
    // be the next month.
    auto page = screenBookings(12, false);
    for (const char* month : {"2024-02", "2024-01"}) {
        // Left without a transactions value, which means that the month's details haven't been
        // loaded. An empty list would mean a month known to have none.
        TimeGroupTransaction undetailed;
        undetailed.timeGroupId = month;
        page.transactionGroups.push_back(undetailed);
    }
    // A row that asked again and again would never let the queue go idle: past a few asks the
    // list is emptied, which leaves the row nothing to ask for, so the test ends and counts them.
    int asks = 0;
    // Subscribed before the screen is built, so that no change of the page number is missed, and
    // held in a variable so that the subscription lasts.
    auto counting = model->nextPageNumber.publisher().sink([&](std::int64_t) {
        if (++asks > 6)
            model->groupedTransactions = {};
    });
    // The months asked for with details beyond the first page, in order.
    const auto monthsAsked = [&] {
        std::vector<std::int64_t> asked;
        for (const auto& call : api->transactions)
            if (call.arguments.groupsWithDetails > 1)
                asked.push_back(call.arguments.groupsWithDetails);
        return asked;
    };
    TestHost host(screen(model));
    answerFirstLoads(host, page);
    EXPECT_EQ(model->nextPageNumber.value(), 2);
    ASSERT_EQ(monthsAsked(), std::vector<std::int64_t>{2});
    EXPECT_EQ(api->transactions.back().arguments.limit, 40);
    // Further rounds without an answer. A row that came back as a new row at each drawing would
    // ask again here and add a second 2.
    settle(host);
    EXPECT_EQ(monthsAsked(), std::vector<std::int64_t>{2});

    // The second month comes complete too: the row, with more rows above it, asks for the third.
    auto second = page;
    // The second month gets five rows and nothing more to come. The helper labels its group
    // 2024-03, so the id has to be set again afterwards.
    second.transactionGroups[1] = screenBookings(5, false).transactionGroups[0];
    second.transactionGroups[1].timeGroupId = "2024-02";
    api->transactions.back().pending.succeed(second);
    settle(host);
    EXPECT_EQ(model->nextPageNumber.value(), 3);
    EXPECT_EQ(monthsAsked(), (std::vector<std::int64_t>{2, 3}));
    // January still has no details, so the list isn't at its end.
    EXPECT_TRUE(host.exists(byIdentifier("transactions_loading_row")));
}

TEST_F(TransactionsListScreenTest, SearchRowsComeInMonthsWithoutBalanceAndPageUntilTheTotal) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    answerFirstLoads(host, screenMonths());
    host.find(byKind(ElementKind::textField)).type("hit");
    EXPECT_EQ(model->searchText.value(), "hit");
    // The model has the text at once, but the request goes out after this delay.
    scheduler->advance(300ms);
    settle(host);
    ASSERT_EQ(api->searches.size(), 1u);
    api->searches.back().pending.succeed(screenHits(0, 20, 45));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("transactions_search_list")));
    EXPECT_TRUE(host.exists(byText("(45)")));
    EXPECT_TRUE(host.exists(byText("Hit 0")));
    EXPECT_FALSE(host.exists(byText("Salary")));
    EXPECT_FALSE(host.exists(byIdentifier("transaction_row_balance")));
    EXPECT_TRUE(host.exists(byText(monthYearText(at("2024-03-05T08:00:00Z")))));
    // Each page brings the loading row back, which asks for the next one, until the total.
    for (const auto& [offset, count] : std::vector<std::pair<std::int64_t, int>>{{20, 20}, {40, 5}, {45, 0}}) {
        // The last page is asked for with the offset at the total: the row goes meanwhile.
        EXPECT_EQ(host.exists(byIdentifier("transactions_loading_row")), offset < 45) << offset;
        // The requests go 0, 20, 40, 45: each offset is the number of hits received so far. The
        // first page brought 20, the next another 20, and the one at offset 40 the last 5.
        ASSERT_EQ(api->searches.back().arguments.second.offset, offset);
        api->searches.back().pending.succeed(screenHits(static_cast<int>(offset), count, 45));
        settle(host);
    }
    EXPECT_FALSE(host.exists(byIdentifier("transactions_loading_row")));
    // The first search plus the three of the loop. The empty page at offset 45 must not lead to a
    // fifth.
    EXPECT_EQ(api->searches.size(), 4u);
    EXPECT_EQ(host.findAll(byTextContaining("Hit ")).size(), 45u);
}

// The page is sent what a key changes: the rows of the months stay on it while a search shows its
// hits and come back with the end of the search, so neither key sends the long list again (the
// differ sends the whole screen for a change past half of it).
TEST_F(TransactionsListScreenTest, AKeyThatStartsOrEndsASearchSendsWhatItChangesNotTheRows) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    answerFirstLoads(host, screenBookings(300, false));
    ASSERT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u);
    auto shown = renderFrame(host.tree());
    // Nearly all of this page is its 300 rows, so a 300th of it serves below as a rough size for
    // one row.
    const auto rowsBytes = shown.html.size();
    // The patch from the frame shown to the frame now, in the bytes it adds to the page.
    auto sent = [&](const std::string& what) -> std::size_t {
        auto next = renderFrame(host.tree(), &shown);
        auto patches = diffFrames(shown, next);
        shown = std::move(next);
        // No patches means that the differ chose to send everything. The size returned is that of
        // the whole page, so the caller's limit fails too.
        if (!patches) {
            ADD_FAILURE() << what << ": the whole screen is sent";
            return shown.html.size();
        }
        // A patch costs more than its markup: the id it applies to and the id it goes before are
        // sent as well.
        std::size_t bytes = 0;
        for (const auto& patch : *patches)
            bytes += patch.html.size() + patch.id.size() + patch.before.size();
        return bytes;
    };
    // Looked up at each use, because the element found earlier belongs to an older tree.
    auto field = [&] { return host.find(byKind(ElementKind::textField)); };

    ASSERT_TRUE(field().type("hi"));
    // The result isn't needed. The call moves the base forward, so the next measurement covers the
    // third character alone.
    sent("two characters");
    ASSERT_TRUE(field().type("t"));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("transactions_search_list")));
    EXPECT_FALSE(host.exists(byText("Booking 0")));
    EXPECT_LT(sent("the key that starts the search"), 4000u);
    scheduler->advance(300ms);
    settle(host);
    api->searches.back().pending.succeed(screenHits(0, 5, 5));
    settle(host);
    ASSERT_EQ(host.findAll(byTextContaining("Hit ")).size(), 5u);
    // The hits are new rows: about five rows' markup.
    EXPECT_LT(sent("the search's answer"), 5 * rowsBytes / 300 + 4000);

    // Removes the character from position 2 to 3, which turns "hit" back into "hi", too short for
    // a search.
    ASSERT_TRUE(field().edit(2, 3, ""));
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("transactions_list")));
    EXPECT_FALSE(host.exists(byText("Hit 0")));
    EXPECT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u);
    EXPECT_LT(sent("the key that ends the search"), 4000u);
    // Small patches prove little if the page drifts, so the last frame is compared with one
    // rendered without any earlier frame to build on.
    EXPECT_EQ(shown.html, renderFrame(host.tree(), nullptr, false).html) << "the frame drawn whole";
}

// The months stay on the page behind a search's hits and keep their look there: starting the
// search builds only its hits, and ending it builds nothing of the months again.
TEST_F(TransactionsListScreenTest, AKeyThatStartsOrEndsASearchBuildsNoneOfTheMonthsRows) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    answerFirstLoads(host, screenBookings(300, false));
    ASSERT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u);
    auto field = [&] { return host.find(byKind(ElementKind::textField)); };
    ASSERT_TRUE(field().type("hi"));
    settle(host);
    auto shown = renderFrame(host.tree());
    // Counted from after the first two characters, so that what they cause is left out.
    auto builds = host.compositeBuilds<TransactionListItem>();
    ASSERT_TRUE(field().type("t"));
    settle(host);
    scheduler->advance(300ms);
    settle(host);
    api->searches.back().pending.succeed(screenHits(0, 5, 5));
    settle(host);
    ASSERT_EQ(host.findAll(byTextContaining("Hit ")).size(), 5u);
    EXPECT_EQ(host.compositeBuilds<TransactionListItem>() - builds, 5u) << "the search's hits only";
    // The old frame is read as the base before the new one replaces it. It carries the drawing of
    // the search state, from which the months come back below.
    shown = renderFrame(host.tree(), &shown);

    builds = host.compositeBuilds<TransactionListItem>();
    ASSERT_TRUE(field().edit(2, 3, ""));
    // No time is advanced here: the months return with the key itself.
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("transactions_list")));
    EXPECT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u);
    EXPECT_EQ(host.compositeBuilds<TransactionListItem>() - builds, 0u) << "the months come back as they were";
    // The rows kept draw what rows built anew would.
    EXPECT_TRUE(renderFrame(host.tree(), &shown).html == renderFrame(host.tree(), nullptr, false).html);
}

/// `months` (up to 12) months of 2023 with `perMonth` bookings each, December first.
TransactionGroupsResponse screenMonthsOfBookings(int months, int perMonth) {
    // Needs at least one month, since the last group is marked at the end, and back() on an empty
    // list is undefined.
    TransactionGroupsResponse response;
    for (int m = 0; m < months; ++m) {
        TimeGroupTransaction group;
        // The month counts down from 12 and is padded to two digits: m = 2 gives 2023-10 and m = 3
        // gives 2023-09.
        group.timeGroupId = "2023-" + std::string(12 - m < 10 ? "0" : "") + std::to_string(12 - m);
        group.transactions.emplace();
        for (int i = 0; i < perMonth; ++i) {
            // The numbers run on across the months, so with 30 per month the first booking of the
            // second month is 30 and ids stay unique. Dates step back 31 days per month and one
            // per booking, so they keep falling through the whole answer as long as a month has at
            // most 31 bookings.
            auto transaction = numberedBooking(m * perMonth + i, "MB",
                                               at("2023-12-28T08:00:00Z").addingTimeInterval(-86400.0 * (31 * m + i)));
            // Set to the amount, so that a test can later change one and leave the other.
            transaction.transactionBooking->bookingAmount = transaction.amount;
            group.transactions->edit().push_back(transaction);
        }
        response.transactionGroups.push_back(group);
    }
    // More to come: the next page is asked for once and left unanswered.
    response.transactionGroups.back().hasMore = true;
    return response;
}

// A new answer with one row changed (its amount, then also the booking amount its identity has):
// only the rows of its month are built, that row's body runs, and the page patched is the page
// drawn whole.
TEST_F(TransactionsListScreenTest, OneChangedRowBuildsOnlyTheRowsOfItsMonth) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    // Ten months of 30 make 300 rows, few of which may be touched by a change in one month.
    answerFirstLoads(host, screenMonthsOfBookings(10, 30));
    ASSERT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u);
    auto shown = renderFrame(host.tree());
    for (int step = 0; step < 2; ++step) {
        // A copy of the groups. The edits below stay out of sight of the screen until the copy is
        // assigned back.
        auto groups = model->groupedTransactions.peek();
        // Row 5 of the fourth month in the first step and row 6 in the second, so each step
        // changes a row that the other left alone.
        auto& changed = groups[3].transactions->edit()[5 + step];
        changed.amount = Amount(Decimal(777 + step), "CHF");
        if (step == 1)
            changed.transactionBooking->bookingAmount = changed.amount;
        const auto builds = host.compositeBuilds<TransactionListItem>();
        const auto bodies = host.bodyRuns<TransactionListItem>();
        // Assigning the whole value is what tells the screen of the change; it has to find the one
        // changed row by itself.
        model->groupedTransactions = groups;
        settle(host);
        const auto where = "step " + std::to_string(step);
        // One body although 30 rows are built: the other 29 of the month turn out unchanged.
        EXPECT_EQ(host.bodyRuns<TransactionListItem>() - bodies, 1u) << where;
        EXPECT_EQ(host.compositeBuilds<TransactionListItem>() - builds, 30u) << where;
        // Proves that the new amount reached the screen. The counts alone would also fit a row
        // that was built with its old content.
        EXPECT_NE(dump(host.tree()).find(std::to_string(777 + step)), std::string::npos) << where;
        ASSERT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u) << where;

        auto next = renderFrame(host.tree(), &shown);
        EXPECT_EQ(next.html, renderFrame(host.tree(), nullptr, false).html) << where << ": the frame drawn whole";
        auto patches = diffFrames(shown, next);
        ASSERT_TRUE(patches) << where;
        std::size_t bytes = 0;
        for (const auto& patch : *patches)
            bytes += patch.html.size() + patch.id.size() + patch.before.size();
        EXPECT_LT(bytes, 4000u) << where;
        shown = std::move(next);
    }
}

// Answers that come again, decoded anew, with one row changed, then that row removed, then a row
// added: the screen shows each as the answer has it, builds the row that changed alone, and the
// page patched is the page drawn whole.
TEST_F(TransactionsListScreenTest, AnAnswerThatComesAgainChangesOnlyItsChangedRows) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    auto answer = screenMonthsOfBookings(10, 30);
    answerFirstLoads(host, answer);
    ASSERT_EQ(host.findAll(byTextContaining("Booking ")).size(), 300u);
    auto shown = renderFrame(host.tree());
    // Puts each month's items into a new list, as a fresh decoding would. The screen then can't
    // tell unchanged months by their shared storage and has to compare what they hold.
    const auto decodedAgain = [](TransactionGroupsResponse response) {
        for (auto& group : response.transactionGroups)
            group.transactions = group.transactions->items();
        return response;
    };
    // A plain function pointer is enough for the change, since the lambdas below capture nothing.
    // rows and bodies are the expected rows on screen and the expected body runs.
    struct Step {
        const char* name;
        void (*change)(std::vector<Transaction>&);
        std::size_t rows;
        std::size_t bodies;
    };
    // The steps build on each other through the same answer. The second removes the row that the
    // first renamed, and the third inserts at the same place, so the rows go 300, 299, 300. A
    // removal runs no body, as the remaining rows are unchanged.
    const std::vector<Step> steps{
        {"one changed", [](auto& rows) { rows[5].description = "Changed booking"; }, 300, 1},
        {"the changed one removed", [](auto& rows) { rows.erase(rows.begin() + 5); }, 299, 0},
        {"one added",
         [](auto& rows) {
             // A copy, not a reference, because the insert below moves the elements. The new
             // booking id makes it a row of its own and not a repeat of the one it was copied
             // from.
             auto added = rows[5];
             added.description = "Added booking";
             added.transactionBooking->bookingId = "added";
             rows.insert(rows.begin() + 5, added);
         },
         300, 1},
    };
    for (const auto& step : steps) {
        // The list is renewed before the change, so the edit touches the new answer and not the
        // one the screen was given.
        answer = decodedAgain(answer);
        step.change(answer.transactionGroups[3].transactions->edit());
        const auto bodies = host.bodyRuns<TransactionListItem>();
        // Asks for the transactions again without rebuilding the screen, so the answer meets the
        // rows already shown.
        model->accountTransactionsProvider->reload(true);
        settle(host);
        api->transactions.back().pending.succeed(answer);
        settle(host);
        EXPECT_EQ(host.bodyRuns<TransactionListItem>() - bodies, step.bodies) << step.name;
        // Taken from the answer itself, so the check covers order and position as well as the
        // number of rows.
        std::vector<std::string> expected;
        for (const auto& group : answer.transactionGroups)
            for (const auto& transaction : *group.transactions)
                expected.push_back(*transaction.description);
        std::vector<std::string> texts;
        // Picks up the numbered rows by their beginning and the "Changed booking" and "Added
        // booking" rows by their end.
        for (const auto& element : host.findAll(byKind(ElementKind::text)))
            if (element.text().starts_with("Booking ") || element.text().ends_with(" booking"))
                texts.push_back(element.text());
        EXPECT_EQ(texts.size(), step.rows) << step.name;
        EXPECT_EQ(texts, expected) << step.name;

        auto next = renderFrame(host.tree(), &shown);
        EXPECT_EQ(next.html, renderFrame(host.tree(), nullptr, false).html)
            << step.name << ": the frame drawn whole";
        shown = std::move(next);
    }
}

TEST_F(TransactionsListScreenTest, RepeatedTransactionsAndMonthsShowEachRowOnce) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost host(screen(model));
    auto answer = screenMonths();
    // The server repeats a booking inside its month and sends March a second time.
    answer.transactionGroups[0].transactions->edit().push_back(
        answer.transactionGroups[0].transactions->at(0));
    // March now comes twice, and each copy repeats Rent March. The answer holds that booking four
    // times and Salary twice, yet one row of each is expected.
    answer.transactionGroups.push_back(answer.transactionGroups[0]);
    answerFirstLoads(host, answer);
    EXPECT_EQ(host.findAll(byText("Rent March")).size(), 1u);
    EXPECT_EQ(host.findAll(byText("Salary")).size(), 1u);
    EXPECT_EQ(host.findAll(byText(monthYearText(at("2024-03-15T00:00:00Z")))).size(), 1u);

    // Search pages that repeat hits show them once too.
    host.find(byKind(ElementKind::textField)).type("hit");
    scheduler->advance(300ms);
    settle(host);
    api->searches.back().pending.succeed(screenHits(0, 3, 6));
    settle(host);
    // The second page carries the same three ids as the first, although the total of 6 promised
    // three others.
    api->searches.back().pending.succeed(screenHits(0, 3, 6));
    settle(host);
    EXPECT_EQ(host.findAll(byText("Hit 1")).size(), 1u);
}

TEST_F(TransactionsListScreenTest, ABookedRowOpensItsDetailsAPendingOneDoesNot) {
    auto booked = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    TestHost bookedHost(NavigationStack(screen(booked)));
    answerFirstLoads(bookedHost, screenMonths());
    bookedHost.find(byText("Salary")).tap();
    settle(bookedHost);
    EXPECT_TRUE(bookedHost.exists(byText(L10n::accounts_transaction_detail_title())));

    // The second half needs an api without the first screen's requests, which is still alive with
    // its own.
    api = std::make_shared<ControllableTransactionsApi>();
    auto pending = makeModel(screenAccountId, TransactionsStatus::PENDING);
    TestHost pendingHost(NavigationStack(screen(pending)));
    answerFirstLoads(pendingHost, screenMonths());
    // The row of a pending transaction has nothing to tap, and the test host reports that by
    // throwing.
    EXPECT_THROW(pendingHost.find(byText("Salary")).tap(), UiTestFailure);
    settle(pendingHost);
    EXPECT_FALSE(pendingHost.exists(byText(L10n::accounts_transaction_detail_title())));
}

TEST_F(TransactionsListScreenTest, ARowTappedAsTheNextPageComesStillOpensItsDetails) {
    struct Case {
        // A row is found and remembered, then the next page arrives, then the remembered row is
        // tapped. The functions bring the screen to the list in question and deliver that page.
        const char* name;
        const char* row;
        std::function<void(TestHost&)> toTheList;
        std::function<void(TestHost&)> nextPage; // between the user's look and the tap
        const char* arrived;
    };
    const std::vector<Case> cases{
        {"a month filled in above the row's month", "Coffee Roasters", [](TestHost&) {},
         [this](TestHost& host) {
             auto answer = screenMonths();
             // February gets a copy of March's list, which is then cut down to one booking with
             // its own text, id and date. A new section thus appears above January, and the row of
             // Coffee Roasters moves down.
             answer.transactionGroups[1].transactions = answer.transactionGroups[0].transactions;
             answer.transactionGroups[1].transactions->edit().at(0).description = "Rent February";
             answer.transactionGroups[1].transactions->edit().at(0).transactionBooking->bookingId = "BK-4";
             answer.transactionGroups[1].transactions->edit().at(0).transactionBooking->bookingDate =
                 at("2024-02-01T08:00:00Z");
             answer.transactionGroups[1].transactions->edit().resize(1);
             api->transactions.back().pending.succeed(answer);
             settle(host);
         },
         "Rent February"},
        {"hits of the next page in the row's month", "Hit 3",
         [this](TestHost& host) {
             host.find(byKind(ElementKind::textField)).type("hit");
             scheduler->advance(300ms);
             settle(host);
             api->searches.back().pending.succeed(screenHits(0, 20, 45));
             settle(host);
         },
         [this](TestHost& host) {
             // Makes sure that the pending request is the one for the second page. A fatal
             // assertion is possible here because the function returns nothing.
             ASSERT_EQ(api->searches.back().arguments.second.offset, 20);
             api->searches.back().pending.succeed(screenHits(20, 20, 45));
             settle(host);
         },
         "Hit 25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api = std::make_shared<ControllableTransactionsApi>();
        auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
        TestHost host(NavigationStack(screen(model)));
        answerFirstLoads(host, screenMonths());
        c.toTheList(host);
        // The text itself takes no taps, so the test keeps the interactive element around it. The
        // match is on the whole text: "Hit 3" doesn't find "Hit 30" of the next page.
        const auto row = host.find(byText(c.row)).interactiveAncestor();
        const auto before = row.id();

        c.nextPage(host);
        // Without the new rows on screen, an unchanged id would prove nothing.
        ASSERT_TRUE(host.exists(byText(c.arrived)));
        EXPECT_EQ(host.find(byText(c.row)).interactiveAncestor().id(), before);
        // The tap goes through the element found before the page came, as it does when a user's
        // tap and the new page cross.
        EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
        settle(host);
        EXPECT_TRUE(host.exists(byText(L10n::accounts_transaction_detail_title())));
    }
}

TEST_F(TransactionsListScreenTest, ReleasingTheScreenEndsTheModelsWork) {
    std::weak_ptr<TransactionsListViewModel> released;
    {
        auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
        released = model;
        // The model is moved in, so the screen's factory is what keeps it alive. A copy left in
        // this scope would hide a leak until the scope ends.
        TestHost host(screen(std::move(model)));
        settle(host);
        // An index that isn't ready makes the model plan another request, and that is the work
        // that must end with it.
        api->indexStates.back().pending.succeed({false});
        settle(host);
    }
    EXPECT_TRUE(released.expired());
    // Far beyond the ten seconds after which a living model asks again, so a leftover timer would
    // show up as a second request.
    scheduler->advance(5min);
    EXPECT_EQ(api->indexStates.size(), 1u);
}

// The row alone

class TransactionListRowTest : public TransactionsListScreenTest {
protected:
    // The row gets its own copy of the transaction, so a test can go on changing its local one.
    AnyView row(const Transaction& transaction, TransactionsStatus status, bool showBalance) {
        return AnyView(
                   TransactionListItem{std::make_shared<const Transaction>(transaction), status, showBalance})
            .environmentObject(navigation);
    }
};

TEST_F(TransactionListRowTest, TheLinesFollowWhatTheTransactionHas) {
    // Copied out of the temporary response, which is gone after this line. Index 0 is the debit
    // Rent March and index 1 the credit Salary.
    auto transactions = *screenMonths().transactionGroups[0].transactions;
    {
        TestHost host(row(transactions[0], TransactionsStatus::PROCESSED, true));
        EXPECT_TRUE(host.exists(byText("Rent March")));
        // A debit is negated, in the text colour.
        EXPECT_EQ(host.find(byTextContaining("1,850.00")).text().front(), '-');
        EXPECT_TRUE(host.exists(byIdentifier("transaction_row_balance")));
        EXPECT_TRUE(host.exists(byText(L10n::accounts_basic_financial_overview_total_balance_label())));
    }
    {
        // showBalance false: never a balance line.
        TestHost host(row(transactions[0], TransactionsStatus::PROCESSED, false));
        EXPECT_FALSE(host.exists(byIdentifier("transaction_row_balance")));
    }
    {
        Transaction bare = transactions[1];
        bare.description = "";
        bare.amount.reset();
        // With amount and balance both gone, no text on the row should name a currency, which the
        // check for "CHF" relies on.
        bare.transactionBooking->balance.reset();
        TestHost host(row(bare, TransactionsStatus::PENDING, true));
        // A credit without amount has no amount; the date stays; no balance line without balance.
        EXPECT_TRUE(host.exists(byText(dayMonthYearText(at("2024-03-25T08:00:00Z")))));
        EXPECT_FALSE(host.exists(byTextContaining("CHF")));
        EXPECT_FALSE(host.exists(byIdentifier("transaction_row_balance")));
        EXPECT_FALSE(host.exists(byText("Salary")));
    }
    {
        Transaction noBooking = transactions[1];
        // Takes away type, date and balance together, as all three live in the booking.
        noBooking.transactionBooking.reset();
        TestHost host(row(noBooking, TransactionsStatus::PENDING, true));
        EXPECT_FALSE(host.exists(byText(dayMonthYearText(at("2024-03-25T08:00:00Z")))));
        EXPECT_FALSE(host.exists(byIdentifier("transaction_row_balance")));
        // Without a booking type the amount counts as a debit.
        EXPECT_EQ(host.find(byTextContaining("5,200.00")).text().front(), '-');
    }
}

TEST_F(TransactionListRowTest, OnlyABalanceBelowZeroIsTinted) {
    auto transactions = *screenMonths().transactionGroups[0].transactions;
    // Renders one row and searches its balance line for the tint. The search goes through nested
    // elements, so it doesn't depend on which of them carries the colour.
    const auto tinted = [&](const Transaction& transaction) {
        TestHost host(row(transaction, TransactionsStatus::PENDING, true));
        const auto background = host.find(byIdentifier("transaction_row_balance")).element();
        bool found = false;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const Element&)> visit = [&](const Element& element) {
            if (element.background && *element.background == ColorAssets::semanticNegative500().opacity(0.15))
                found = true;
            // A background can also be an element of its own, a plain colour view behind the
            // content, so those are checked as well.
            for (const auto& child : element.backgrounds)
                if (child.kind == ElementKind::color && child.background)
                    found = found || *child.background == ColorAssets::semanticNegative500().opacity(0.15);
            for (const auto& child : element.children)
                visit(child);
            for (const auto& child : element.backgrounds)
                visit(child);
        };
        visit(background);
        return found;
    };
    // One hundredth below zero, the smallest negative balance with two decimals. Zero itself stays
    // plain.
    EXPECT_TRUE(tinted(transactions[0]));  // -0.01
    EXPECT_FALSE(tinted(transactions[1])); // 0
}

} // namespace
// A search starts the paging again: when it ends, the grouped list asks for its months anew and
// its loading row goes once they are all in, also when the pages answered are those of before.
TEST_F(TransactionsListScreenTest, AfterASearchTheGroupedListPagesToItsEndAgain) {
    auto model = makeModel(screenAccountId, TransactionsStatus::PROCESSED);
    auto months = screenMonthsOfBookings(2, 12);
    // The helper always marks its last month as having more. Cleared here, so that the list has an
    // end to reach.
    months.transactionGroups.back().hasMore = false;
    TestHost host(screen(model));
    std::size_t answered = 0;
    // Answers the newest request as long as new ones appear. The limit of eight rounds ends the
    // test even if the list never stops asking; the last check then finds a request without an
    // answer.
    const auto answerEveryAsk = [&] {
        for (int round = 0; round < 8 && api->transactions.size() > answered; ++round) {
            answered = api->transactions.size();
            api->transactions.back().pending.succeed(months);
            settle(host);
        }
    };
    settle(host);
    // The first request is counted as answered, because answerFirstLoads deals with it. The loop
    // then handles just those that follow.
    answered = api->transactions.size();
    answerFirstLoads(host, months);
    answerEveryAsk();
    ASSERT_FALSE(host.exists(byIdentifier("transactions_loading_row")));

    auto field = [&] { return host.find(byKind(ElementKind::textField)); };
    ASSERT_TRUE(field().type("hit"));
    settle(host);
    scheduler->advance(300ms);
    settle(host);
    api->searches.back().pending.succeed(screenHits(0, 5, 5));
    settle(host);
    // Clears the whole field this time, which ends the search like falling below three characters
    // does.
    ASSERT_TRUE(field().edit(0, 3, ""));
    settle(host);
    answerEveryAsk();
    // Two months of 12 bookings. Getting the same pages a second time must neither drop nor double
    // a row.
    EXPECT_EQ(host.findAll(byTextContaining("Booking ")).size(), 24u);
    EXPECT_FALSE(host.exists(byIdentifier("transactions_loading_row")));
    EXPECT_EQ(api->transactions.size(), answered) << "an ask left unanswered";
}

} // namespace hvk
