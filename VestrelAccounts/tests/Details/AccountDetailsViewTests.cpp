// The account details screen in the test host: its sections per kind of account, the banners,
// the cards by overview type, the positions' order, the stock switch and the retry.
#include "Details/DetailsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsEntries.h"
#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A namespace of its own: the unity build puts several test files into one unit.
namespace hvk::detailstest::screen {

using OverviewType = ContractResponse::FinancialOverviewType;

/// Serves the documents route and counts what it was asked.
struct DocumentsRoute {
    // The count lives in a function-local static, so a single value serves the whole test process.
    // It is returned by reference so that SetUp can put it back to zero before a test.
    static int& views() {
        static int count = 0;
        return count;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The types
    // must match exactly: data holding a shared_ptr to the concrete account would still get the
    // view, but the count would stay at 0. An empty pointer or an id other than "A-1" is likewise
    // served without being counted.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // Other features see the account only as an `AccountProtocol`.
        if (const auto* account = std::any_cast<std::shared_ptr<const AccountProtocol>>(&data);
            account && *account && (*account)->id() == "A-1")
            ++views();
        return ModularResponse::makeView(Text("documents of the account"));
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "e-documents"; }
};

// The status decides which path the screen takes: the tests below expect the full error page for
// 500 and a banner for 404. The title is the text they look for in that banner, so changing it
// here means changing those expectations too.
Error serverError(std::int64_t status = 500) {
    APIError error;
    error.status = status;
    error.title = "Not available right now";
    return Error(error);
}

// Each test gets its own api, scheduler and navigation model, but AppCore, the container and the
// route counters are shared by the whole process. SetUp therefore gives the shared state known
// values, and a test that needs a certain overview type must set it before it builds the screen.
class AccountDetailsViewTest : public ::testing::Test {
protected:
    // The overview type starts out empty here, so a test that never sets it, such as the custody
    // account ones, runs without any overview type.
    void SetUp() override {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        AppCore::shared().financialOverviewType = std::nullopt;
        CardsRoute::calls().made.clear();
        DocumentsRoute::views() = 0;
        // The chart of a custody account takes the registered client.
        Container::shared().register_<VeslApiAccountsProtocol>([api = api] { return api; });
    }
    // The host goes first, so that its views are gone before the shared state they may read is
    // changed. Draining the main queue last keeps work queued by this test from running inside the
    // next one.
    void TearDown() override {
        host.reset();
        AppCore::shared().financialOverviewType = std::nullopt;
        CardsRoute::calls().made.clear();
        MainQueue::shared().runUntilIdle();
    }

    // Replaces any earlier host with a new screen and runs its first load. The api is read at the
    // time of the call, so a test that swaps the field must do so before calling this. The
    // services are captured by value, which keeps them alive as long as the factory.
    void show(std::string accountId, bool allStock = false) {
        auto services = AccountDetailsViewModel::Services{api, scheduler};
        // The factory also stores the model in the fixture, so a test can call it directly, as the
        // switch test does with loadPositions. After a second show the field holds the model of
        // the newer screen.
        host = std::make_unique<TestHost>(
            NavigationStack(AnyView(AccountDetailsView(
                                [this, accountId, services] {
                                    viewModel =
                                        std::make_shared<AccountDetailsViewModel>(accountId, services);
                                    return viewModel;
                                },
                                false, allStock)))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(navigation));
        settle();
    }
    // Work done by the scheduler can queue work on the host and the other way round, so one pass
    // may leave a chain half done. Six rounds let such chains finish, and the fixed bound means
    // that work which keeps rescheduling itself in the scheduler cannot make this loop endless.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Answers the newest accounts request, which matters after a second show, because the api
    // keeps the earlier requests. The ASSERT leaves only this helper: with no request made, the
    // failure is recorded and the calling test goes on.
    void answerAccounts(std::vector<Account> accounts) {
        ASSERT_GE(api->accounts.size(), 1u);
        api->accounts.last().answer(accountsAnswer(std::move(accounts)));
        settle();
    }
    bool shows(const std::string& text) { return host->exists(byText(text)); }

    std::shared_ptr<ScriptedAccountsApi> api = std::make_shared<ScriptedAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>();
    // Null until a screen built by show has run its factory. The other bank's test builds its own
    // model and leaves this field unset.
    std::shared_ptr<AccountDetailsViewModel> viewModel;
    // Members are destroyed in reverse order, so the two modules below would go before the host.
    // TearDown resets the host by hand, and the views are thus gone while the modules still exist.
    std::unique_ptr<TestHost> host;
    ScopedModule<CardsRoute> cardsModule;
    ScopedModule<DocumentsRoute> documentsModule;
};

/// Answers the finance manager's host, so that another bank's account has a route to open.
struct OtherBankHosts {
    // Matches on the URL's host alone and ignores the data, so any account handed over gets the
    // same view.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        return ModularResponse::makeView([] { return Text("other bank's transactions"); });
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "finance-manager"; }
};

// This test builds its screen by hand instead of through show: the model gets no id but the
// account itself, so there is no accounts request to answer before the entries can be checked.
TEST_F(AccountDetailsViewTest, AnotherBanksAccountOpensItsTransactionsFromAButtonWithTheSystemsChevron) {
    // Set up before the screen is built, so that the route can already be resolved when the
    // entries are first laid out.
    ScopedModule<OtherBankHosts> hosts;
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    const auto services = AccountDetailsViewModel::Services{api, scheduler};
    host = std::make_unique<TestHost>(
        NavigationStack(AnyView(AccountDetailsView(
                            [services] {
                                return std::make_shared<AccountDetailsViewModel>(
                                    std::nullopt, otherBankAccount(), std::nullopt, false,
                                    AccountDetailsViewModel::Cards{}, AccountDetailsViewModel::Cards{},
                                    Decimal(0), services);
                            },
                            false, false)))
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(navigation));
    settle();
    // An ASSERT, because without the transactions button there is no point in looking for the
    // chevron.
    ASSERT_TRUE(host->exists(byIdentifier(AccountDetailsEntries::transactionsButtonIdentifier)));
    // The chevron only hints: the system's tertiary colour, which follows the appearance.
    const ElementQuery chevron{"chevron", [](const Element& e) {
                                   return e.image && e.image->kind == ImageSource::Kind::system &&
                                          e.image->name == "chevron.right";
                               }};
    EXPECT_EQ(host->find(chevron).foregroundColor(), Color::tertiary);
}

// Checks both sides of the load: no transactions entry while the accounts request is open, then
// the entries of a payment account under the basic overview.
TEST_F(AccountDetailsViewTest, APaymentAccountShowsItsEntriesAndTitleOnceLoaded) {
    AppCore::shared().financialOverviewType = OverviewType::basic;
    show("A-1");
    ASSERT_EQ(api->accounts.size(), 1u); // the screen's first showing loads the accounts
    EXPECT_FALSE(shows(L10n::generic_transactions()));

    answerAccounts({account("A-1", AccountType::account, "Haushalt")});
    EXPECT_TRUE(shows(L10n::generic_transactions()));
    EXPECT_TRUE(shows(L10n::accounts_basic_financial_overview_balance_preview_title_text()));
    EXPECT_TRUE(shows(L10n::accounts_basic_financial_overview_scheduled_amounts()));
    EXPECT_TRUE(shows(L10n::generic_documents()));
    EXPECT_TRUE(shows(L10n::accounts_account_details_account_details_label()));
    EXPECT_FALSE(host->exists(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)));
    // The title is the name given to the account in the answer, so it can only be right after the
    // load.
    EXPECT_EQ(host->find(byKind(ElementKind::navigationBar)).text(), "Haushalt");
    // A lower bound rather than an exact count, because the screen may ask the route again each
    // time it is rebuilt. What matters is that the account arrived as an AccountProtocol with the
    // right id.
    EXPECT_GE(DocumentsRoute::views(), 1);
    EXPECT_FALSE(host->exists(byIdentifier(AccountDetailsView::cardsProgressIdentifier)));
}

TEST_F(AccountDetailsViewTest,
       TheAdvancedOverviewHidesScheduledAmountsAndShowsTheCardsProgressWhileTheyLoad) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    show("A-1");
    answerAccounts({account("A-1", AccountType::account)});
    EXPECT_FALSE(shows(L10n::accounts_basic_financial_overview_scheduled_amounts()));
    // The cards request is deliberately left open at this point, since the progress shows only
    // between the request and its answer. The ASSERT also guards the call to last() below.
    ASSERT_EQ(CardsRoute::calls().size(), 1u);
    EXPECT_TRUE(host->exists(byIdentifier(AccountDetailsView::cardsProgressIdentifier)));
    // One active card of the same account is enough to end the loading.
    CardsRoute::calls().last().answer(CardList{std::make_shared<TestCard>("1", "A-1", CardsState::active)});
    settle();
    EXPECT_FALSE(host->exists(byIdentifier(AccountDetailsView::cardsProgressIdentifier)));
}

// Leaves the positions request open at first to see the disabled switch, then answers it to see
// the sorted rows and the switch enabled.
TEST_F(AccountDetailsViewTest, ACustodyAccountShowsTheSwitchAndItsPositionsByName) {
    show("C-1");
    answerAccounts({account("C-1", AccountType::custodyAccount, "Depot")});
    EXPECT_FALSE(shows(L10n::generic_transactions()));
    EXPECT_FALSE(shows(L10n::accounts_basic_financial_overview_balance_preview_title_text()));
    EXPECT_TRUE(shows(L10n::accounts_custody_account_data_title()));
    auto toggle = host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier));
    EXPECT_FALSE(toggle.isEnabled()); // positions are loading

    ASSERT_EQ(api->positions.size(), 1u);
    // The answer is out of order on purpose and holds two positions with the same name. Sorted by
    // name, P1 to P4 become ABB (P2), ABB (P4), Nestlé (P3), Zurich Insurance (P1), and the two
    // ABB rows keep the order in which the server sent them.
    api->positions.last().answer(
        AccountPositionsResponse{{position("P1", "Zurich Insurance"), position("P2", "ABB"),
                                  position("P3", "Nestlé"), position("P4", "ABB")}});
    settle();
    EXPECT_TRUE(shows(L10n::accounts_account_data_depot_positions_list_title()));
    // The order of the rows is read from the text dump: a row that comes earlier on the screen has
    // its identifier at a smaller offset. The dump is taken once, so all four offsets refer to the
    // same state.
    const std::string dump = host->dump();
    const auto at = [&](const std::string& id) {
        return dump.find(AccountDetailsView::positionRowIdentifierPrefix + id);
    };
    EXPECT_LT(at("P2"), at("P4"));
    EXPECT_LT(at("P4"), at("P3"));
    EXPECT_LT(at("P3"), at("P1"));
    EXPECT_TRUE(host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)).isEnabled());
}

// Follows the switch through two failures with different outcomes: a failed load of all stock
// turns it back off, while a failed load with stock included leaves it on.
TEST_F(AccountDetailsViewTest, TheSwitchReloadsWithAllStockAndFallsBackWhenThatFails) {
    show("C-1");
    answerAccounts({account("C-1", AccountType::custodyAccount)});
    // An empty list is a valid answer and ends the loading. Without it the switch would still be
    // disabled and could not be toggled.
    api->positions.last().answer(AccountPositionsResponse{});
    settle();

    host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)).toggle();
    settle();
    ASSERT_EQ(api->positions.size(), 2u);
    EXPECT_EQ(api->positions.last().input.second, Stock::all);
    EXPECT_TRUE(host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)).isOn());

    // Turning the switch back is itself a change of its value. The count of 2 checked below shows
    // that this change does not start another load, which would otherwise follow every failure.
    api->positions.last().fail(serverError());
    settle();
    EXPECT_FALSE(host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)).isOn());
    EXPECT_TRUE(shows("Not available right now"));
    EXPECT_EQ(api->positions.size(), 2u); // nothing reloads

    // A failure of a "WITH_STOCK" load leaves the switch as it is: switched on, then shown
    // again, the screen loads with "WITH_STOCK" while the switch stays on.
    host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)).toggle();
    settle();
    // Answers the third request, the one started by switching on again, so that the switch is on
    // and nothing is loading before the next step.
    api->positions.last().answer(AccountPositionsResponse{});
    settle();
    // Stands for the screen being shown again. This path asks for Stock::included even though the
    // switch is on, whereas toggling asked for Stock::all, and that difference decides what a
    // failure does to the switch.
    viewModel->loadPositions();
    settle();
    EXPECT_EQ(api->positions.last().input.second, Stock::included);
    api->positions.last().fail(serverError());
    settle();
    EXPECT_TRUE(host->find(byIdentifier(AccountDetailsEntries::stockSwitchIdentifier)).isOn());
}

// An entry must keep its identity when a section above it appears or disappears. If ids depended
// on the position in the list, the handle taken before the change would point at another element
// or at none.
TEST_F(AccountDetailsViewTest, AnEntryTappedAsAPartAboveItComesOrGoesStillOpens) {
    struct Case {
        const char* name;
        std::optional<OverviewType> overview;
        Account account;
        std::string entry;
        // These lambdas capture the fixture and not an api, so they reach the api that the loop
        // has just put in place for their case.
        std::function<void()> changes; // between the user's look and the tap
    };
    const std::vector<Case> cases{
        {"the performance coming with the positions", std::nullopt,
         account("C-1", AccountType::custodyAccount), L10n::accounts_custody_account_data_title(),
         [this] {
             // An ASSERT inside a lambda returns from the lambda only, and it compiles here
             // because the lambda returns void. After a failure the loop body still goes on to the
             // tap.
             ASSERT_FALSE(
                 shows(L10n::accounts_account_details_custody_account_details_performance_section_title()));
             api->positions.last().answer(AccountPositionsResponse{{position("P1", "ABB")}});
             settle();
             ASSERT_TRUE(
                 shows(L10n::accounts_account_details_custody_account_details_performance_section_title()));
         }},
        {"the transactions entry going as the other banks' accounts fail", OverviewType::advanced,
         account("A-1", AccountType::account), L10n::accounts_account_details_account_details_label(),
         [this] {
             ASSERT_TRUE(shows(L10n::generic_transactions()));
             // The transactions entry is present at first and goes only once this request fails,
             // so the request must exist before it can be failed.
             ASSERT_GE(api->contovista.size(), 1u);
             api->contovista.last().fail(serverError(404));
             settle();
             ASSERT_FALSE(shows(L10n::generic_transactions()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppCore::shared().financialOverviewType = c.overview;
        // A new api for each case keeps the requests of the previous one out of last(). The
        // container has to be registered again, because the factory from SetUp holds its own copy
        // of the old pointer.
        api = std::make_shared<ScriptedAccountsApi>();
        Container::shared().register_<VeslApiAccountsProtocol>([api = api] { return api; });
        show(c.account.id());
        answerAccounts({c.account});
        // The text itself is not what the user taps, so the test climbs to the element that
        // handles the tap and remembers its id before anything changes.
        const auto entry = host->find(byText(c.entry)).interactiveAncestor();
        const auto before = entry.id();

        c.changes();
        EXPECT_EQ(host->find(byText(c.entry)).interactiveAncestor().id(), before);
        // Taps the handle taken before the change and not a newly found one, as a user would who
        // aimed before the layout moved.
        EXPECT_NO_THROW(entry.tap()) << "the tap went nowhere";
        settle();
        EXPECT_TRUE(host->exists(byIdentifier("additional_details_list")));
    }
}

// The load succeeds here but its list has no account with the wanted id, which is a different case
// from a failed request and must not show the accounts error.
TEST_F(AccountDetailsViewTest, AnUnknownIdShowsTheNotFoundBannerOnlyAndLoadsNoMore) {
    show("nobody");
    answerAccounts({account("A-1", AccountType::account)});
    EXPECT_TRUE(shows(L10n::accounts_module_account_not_found()));
    EXPECT_FALSE(shows(L10n::generic_transactions()));
    EXPECT_FALSE(host->exists(byIdentifier(AccountDetailsView::accountsErrorIdentifier)));
    host->find(byKind(ElementKind::navigationBar));
    show("nobody"); // a new screen loads once more, then stops
    // Two showings make one accounts request each. The total over all calls is also 2, so neither
    // showing went on to ask for positions or anything else.
    EXPECT_EQ(api->accounts.size(), 2u);
    EXPECT_EQ(api->totalCalls(), 2u);
}

// Both failures carry the same title, so the status alone makes the difference: 500 leads to the
// page with the hotline, 404 to a banner with the server's title.
TEST_F(AccountDetailsViewTest, AServerErrorShowsTheErrorPageAndAClientErrorItsBanner) {
    show("A-1");
    api->accounts.last().fail(serverError(500));
    settle();
    EXPECT_TRUE(shows(L10n::generic_call_hotline()));
    EXPECT_FALSE(shows(L10n::generic_transactions()));

    // The api still holds the first, failed request. The new screen adds a second one, and last()
    // picks that.
    show("A-1");
    api->accounts.last().fail(serverError(404));
    settle();
    EXPECT_FALSE(shows(L10n::generic_call_hotline()));
    EXPECT_TRUE(shows("Not available right now"));
    // A 404 from the server is not taken for an unknown account: that banner is kept for a list
    // that loaded without the id.
    EXPECT_FALSE(shows(L10n::accounts_module_account_not_found()));
}

} // namespace hvk::detailstest::screen
