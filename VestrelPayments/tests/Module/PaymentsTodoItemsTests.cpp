// The payments to-dos: one entry per counter of at least 1, the approval counter only for
// customers with an approval account, no second sign load while one runs, none at session end.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelPayments/Todo/PaymentsTodoItemsProvider.h"
#include "VestrelPayments/tests/Api/ControllablePayments.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Kind = PaymentsTodoItemsProvider::Kind;
using Accounts = PaymentsTodoItemsProvider::Accounts;
using paymentstest::PendingCalls;

// Only the id and the approval flag can differ, so the flag alone decides whether the approval
// counter is loaded.
std::shared_ptr<const AccountProtocol> todoAccount(std::string id, bool approval) {
    return fixtures::FakeAccount::make(std::move(id), "Anna Muster", "Private account", std::nullopt,
                                       Amount(Decimal(1), "CHF"), std::nullopt,
                                       {.eligibleForPaymentApproval = approval});
}

TEST(PaymentsTodoEntries, OneEntryForACountOfAtLeastOneWithItsText) {
    struct Case {
        std::optional<std::int64_t> count;
        Kind kind;
        // No title means that the count must give no entry at all.
        std::optional<std::string> title;
    };
    // A missing count, 0 and -3 give no entry. A count of 1 takes the singular text and a larger
    // one, such as 2 or 7, the multiple text. The sign kind uses the texts for clearing payments.
    const std::vector<Case> cases{
        {std::nullopt, Kind::sign, std::nullopt},
        {0, Kind::approve, std::nullopt},
        {-3, Kind::sign, std::nullopt},
        {1, Kind::approve, L10n::payment_module_todos_approve_payment_title_singular(1)},
        {2, Kind::approve, L10n::payment_module_todos_approve_payment_title_multiple(2)},
        {1, Kind::sign, L10n::payment_module_todos_clear_payment_title_singular(1)},
        {7, Kind::sign, L10n::payment_module_todos_clear_payment_title_multiple(7)},
    };
    for (const auto& c : cases) {
        const auto results = PaymentsTodoItemsProvider::todoResults(c.count, c.kind, 1234);
        // The size is asserted before results[0] is read. In the message, -99 marks a missing
        // count, which keeps it apart from the cases with 0 and -3.
        ASSERT_EQ(results.size(), c.title ? 1u : 0u) << c.count.value_or(-99);
        if (!c.title)
            continue;
        const auto item = ToDoItem::fromSearchResult(results[0]);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title, *c.title);
        EXPECT_EQ(item->action.absoluteString(),
                  c.kind == Kind::approve ? "//payments/approve" : "//payments/sign");
        EXPECT_EQ(item->icon, c.kind == Kind::approve ? "Icons/TransactionType/Authorise/Outlined-20"
                                                      : "Icons/TransactionType/Out/Outlined-30");
        // The item carries the count itself, so 7 payments give one entry with 7 updates and not
        // seven entries.
        EXPECT_EQ(item->numUpdates, c.count);
        EXPECT_EQ(item->rank, ToDoItem::Rank::veryHigh);
        EXPECT_EQ(item->provider, "Payments");
        EXPECT_FALSE(item->dismissible);
    }
}

class PaymentsTodoSearch : public ::testing::Test {
protected:
    void SetUp() override {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    }
    // One test ends the session in the shared core, so the login is restored here for the tests
    // that follow.
    void TearDown() override { AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true}); }

    // Replaces everything the provider gets from outside. The counter service is one function for
    // both kinds: true asks for the payments to sign, false for those to approve. The clock stands
    // still at 10.0.
    std::unique_ptr<PaymentsTodoItemsProvider> make() {
        return std::make_unique<PaymentsTodoItemsProvider>(
            PaymentsTodoItemsProvider::Services{.counter =
                                                    [this](bool toSign) {
                                                        (toSign ? signCalls : approveCalls) += 1;
                                                        // The call is counted before the request is handed
                                                        // out, so signCalls and approveCalls include loads
                                                        // that were never answered. Each kind has its own
                                                        // queue, so a test can answer them in either order.
                                                        return (toSign ? sign : approve).next();
                                                    },
                                                .accounts = [this](bool) { return accounts.next(); },
                                                .scheduler = ui,
                                                .now = [] { return 10.0; }});
    }

    /// What the search published last, by kind: the titles of the entries.
    std::vector<std::string> latest(const std::vector<SearchResults>& published) {
        // With fewer than two publications the loop starts at the beginning, because end() - 2
        // would lie before the vector. Titles keep the order of publication.
        std::vector<std::string> titles;
        // The last two publications hold one kind each.
        for (auto it = published.size() >= 2 ? published.end() - 2 : published.begin(); it != published.end();
             ++it)
            for (const auto& result : *it)
                titles.push_back(result.title);
        return titles;
    }

    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    PendingCalls<CounterResponse> sign;
    PendingCalls<CounterResponse> approve;
    PendingCalls<Accounts> accounts;
    int signCalls = 0;
    int approveCalls = 0;
};

TEST_F(PaymentsTodoSearch, TheCountersBecomeEntriesAsTheyArrive) {
    auto provider = make();
    std::vector<SearchResults> published;
    auto subscription =
        provider->todoSearch().sink([&](const SearchResults& results) { published.push_back(results); });
    ui->advance();
    // Each kind publishes an empty list before any request is answered, so whoever listens to the
    // search does not have to wait for the slower load.
    ASSERT_EQ(published.size(), 2u) << "both kinds publish at once";
    EXPECT_TRUE(published[0].empty());
    EXPECT_TRUE(published[1].empty());
    // The sign load starts with the search itself, while the approval load has to wait for the
    // accounts.
    EXPECT_EQ(signCalls, 1);

    accounts.answer({todoAccount("A1", false), todoAccount("A2", true)});
    ui->advance();
    EXPECT_EQ(approveCalls, 1) << "an approval account loads the approval counter";
    // The approval is answered before the signing, and the expected titles stand in that order: 2
    // gives the multiple text and 1 the singular one.
    approve.answer(CounterResponse{2});
    sign.answer(CounterResponse{1});
    ui->advance();
    EXPECT_EQ(latest(published),
              (std::vector<std::string>{L10n::payment_module_todos_approve_payment_title_multiple(2),
                                        L10n::payment_module_todos_clear_payment_title_singular(1)}));

    // The end of the session drops both counters and with them the entries.
    AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    ui->advance();
    // The counters go back to none and not to 0, so a count from the old session cannot be taken
    // for a loaded one.
    EXPECT_EQ(provider->paymentsToSignCounter.value(), std::nullopt);
    EXPECT_EQ(provider->paymentsToApproveCounter.value(), std::nullopt);
    // latest() reads the last two publications, so both kinds must have published an empty list by
    // now.
    EXPECT_TRUE(latest(published).empty());
}

TEST_F(PaymentsTodoSearch, WithoutAnApprovalAccountOnlyTheSignCounterLoadsAndOnlyOnceAtATime) {
    auto provider = make();
    auto first = provider->todoSearch().sink([](const SearchResults&) {});
    ui->advance();
    // This search starts while the first sign load is open. It must not send a second sign
    // request, but it does ask for the accounts again.
    auto second = provider->todoSearch().sink([](const SearchResults&) {});
    ui->advance();
    EXPECT_EQ(signCalls, 1) << "the first sign load still runs";
    EXPECT_EQ(accounts.count(), 2u) << "every search reloads the accounts";
    // The only account has no approval right, so the approval counter is not requested although
    // the accounts have arrived.
    accounts.answer({todoAccount("A1", false)});
    ui->advance();
    EXPECT_EQ(approveCalls, 0);
    // A count of 0 gives no entry, but it finishes the load. That is what lets the third search
    // start another one and raises signCalls from 1 to 2.
    sign.answer(CounterResponse{0});
    ui->advance();
    auto third = provider->todoSearch().sink([](const SearchResults&) {});
    ui->advance();
    EXPECT_EQ(signCalls, 2) << "a finished load starts again";
}

} // namespace
} // namespace hvk
