// The account details view model on virtual time over a scripted accounts client and a served
// cards route: what it loads for which account and overview type, what it derives, and what it
// never sends.
#include "Details/DetailsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A namespace of its own: the unity build puts several test files into one unit.
namespace hvk::detailstest::viewmodel {

using OverviewType = ContractResponse::FinancialOverviewType;

// Runs the account details view model on virtual time against a scripted accounts client and a
// recorded cards route. A test builds a model, triggers a load, settles, answers or fails the
// recorded call and settles again; the accounts answer can then set off positions, links and
// cards. Models come in two forms, one that knows only an id and one that is given its account and
// loads no list when shown. The shared app core and the record of card calls outlive a test, so
// the fixture resets them, and tests set the overview type before they build a model.
const std::string paymentId = "VST-0835-000100471001";
// Differs from the payment id in a single digit, the third from the end.
const std::string custodyId = "VST-0835-000100471501";

/// Answers the finance manager's hosts as its module would; the details open only routes a module answers.
struct FinanceManagerHosts {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // A bare confirmation is enough, since the tests ask only which route is offered and never
        // open one.
        return ModularResponse::confirm{};
    }
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "fm" || url.host() == "finance-manager";
    }
};

class AccountDetailsViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared core lasts for the whole process, so the static makes the registration happen
        // once and not again for each test.
        static const bool hostsRegistered = [] {
            AppCore::shared().register_<FinanceManagerHosts>();
            return true;
        }();
        (void)hostsRegistered;
        loadingtest::ensureServerConfig();
        // Each test starts logged in and without an overview type, whatever the one before it set.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        AppCore::shared().financialOverviewType = std::nullopt;
        CardsRoute::calls().made.clear();
    }
    void TearDown() override {
        AppCore::shared().financialOverviewType = std::nullopt;
        CardsRoute::calls().made.clear();
        // Runs notifications still waiting on the shared queue, so that they do not reach a view
        // model of the next test.
        MainQueue::shared().runUntilIdle();
    }

    // Builds the form that knows only an id. Settling here lets anything the constructor scheduled
    // come out, which gives the later check for zero calls its meaning.
    std::shared_ptr<AccountDetailsViewModel> make(std::string accountId) {
        auto model = std::make_shared<AccountDetailsViewModel>(
            std::move(accountId), AccountDetailsViewModel::Services{api, scheduler});
        settle();
        return model;
    }
    // Builds the form that is given its data, with no cards and a performance of zero. Absent
    // links and failed links are told apart by the separate flag.
    std::shared_ptr<AccountDetailsViewModel>
    makePreloaded(std::optional<Account> shown, std::optional<MultiBankingAccount> other = std::nullopt,
                  std::optional<std::vector<ContovistaAccount>> links = std::nullopt,
                  bool linksFailed = false) {
        auto model = std::make_shared<AccountDetailsViewModel>(
            std::move(shown), std::move(other), std::move(links), linksFailed, CardList{}, CardList{},
            Decimal(0), AccountDetailsViewModel::Services{api, scheduler});
        settle();
        return model;
    }
    // Advances several times because one result can schedule the next load, as the accounts answer
    // does for positions and links. It does not run the main queue, so tests that post a
    // notification do that themselves first.
    void settle() {
        for (int i = 0; i < 8; ++i)
            scheduler->advance();
    }
    /// Shows the screen's calls and answers the accounts list with `accounts`.
    void loadWith(AccountDetailsViewModel& model, std::vector<Account> accounts) {
        // Goes through the same call the screen makes when shown, so only a model that still needs
        // its account gets a request to answer.
        model.loadAccountIfNeeded();
        settle();
        // There must be a call before last() can be used. A failed ASSERT leaves this helper only,
        // and the calling test goes on.
        ASSERT_GE(api->accounts.size(), 1u);
        api->accounts.last().answer(accountsAnswer(std::move(accounts)));
        settle();
    }

    std::shared_ptr<ScriptedAccountsApi> api = std::make_shared<ScriptedAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    ScopedModule<CardsRoute> cardsModule;
};

TEST_F(AccountDetailsViewModelTest, StartsNoLoadAndLoadsTheAccountsOnceWhenShown) {
    auto model = make(paymentId);
    EXPECT_EQ(api->totalCalls(), 0u);
    // The form with an id starts with this flag set, the preloaded form with it cleared.
    EXPECT_TRUE(model->shouldLoadAccount);

    model->loadAccountIfNeeded();
    settle();
    ASSERT_EQ(api->accounts.size(), 1u);
    EXPECT_FALSE(api->accounts.last().input); // the cache may answer
    // Loading is reported from the moment the request is out, and it ends with the answer below.
    EXPECT_TRUE(model->accountDataIsLoading.value());

    api->accounts.last().answer(accountsAnswer({account(paymentId, AccountType::account, "Haushalt")}));
    settle();
    ASSERT_TRUE(model->account.value());
    EXPECT_EQ(model->account.value()->id(), paymentId);
    EXPECT_EQ(model->selectedCategory.value(), "Haushalt");
    EXPECT_FALSE(model->accountDataIsLoading.value());
    EXPECT_EQ(model->navigationTitle(), "Haushalt");

    // The account is there by now, so showing the screen again sends no second request.
    model->loadAccountIfNeeded();
    model->loadPositions();
    model->reloadCardsIfCardActionPerformed();
    settle();
    EXPECT_EQ(api->totalCalls(), 1u); // a payment account has no positions; BFO loads no cards
}

TEST_F(AccountDetailsViewModelTest, AnIdThatNoAccountHasShowsNotFoundAndSendsNothingForIt) {
    // With the advanced type a found account would bring links and cards, so the silence below
    // comes from the missing account and not from the overview type.
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make("VST-0835-999999999999");
    loadWith(*model,
             {account(paymentId, AccountType::account), account(custodyId, AccountType::custodyAccount)});
    EXPECT_TRUE(model->accountNotFound.value());
    EXPECT_FALSE(model->account.value());

    // Once the list has come without the id, showing the screen again does not ask for it a second
    // time.
    model->loadAccountIfNeeded();
    model->reloadCardsIfCardActionPerformed();
    model->loadPositions();
    model->loadOverallPerformance();
    settle();
    // The one call is the accounts list itself: neither links nor positions nor performance were
    // asked for.
    EXPECT_EQ(api->totalCalls(), 1u);
    EXPECT_TRUE(CardsRoute::calls().made.empty());
    EXPECT_TRUE(model->activeCards->empty());
}

// Longer ids count as equal when their first 64 characters agree, so the same 64 letters followed
// by xyz and by abc match. A shorter id has to be equal as a whole: A-1 is not A-12, and 63
// letters do not match 64. An absent id matches nothing, while two empty ids are equal.
TEST_F(AccountDetailsViewModelTest, IdsMatchWhenEqualOrWhenTheirFirst64CharactersAre) {
    const std::string base(64, 'A');
    struct Case {
        std::optional<std::string> wanted;
        std::string id;
        bool matches;
    };
    for (const auto& c : std::vector<Case>{{"A-1", "A-1", true},
                                           {"A-1", "A-12", false},
                                           {std::nullopt, "A-1", false},
                                           {base + "xyz", base + "abc", true},
                                           {base, base + "abc", true},
                                           {base.substr(0, 63), base, false},
                                           {"", "", true}})
        EXPECT_EQ(AccountDetailsViewModel::matchesAccountId(c.wanted, c.id), c.matches)
            << c.wanted.value_or("<none>") << " / " << c.id;

    // The wanted account is second in the list, so the match must rest on the long prefix and not
    // on the first entry.
    auto model = make(base + "-from-a-link");
    loadWith(*model, {account(paymentId, AccountType::account),
                      account(base + "-in-the-list", AccountType::account)});
    ASSERT_TRUE(model->account.value());
    EXPECT_EQ(model->account.value()->id(), base + "-in-the-list");
}

TEST_F(AccountDetailsViewModelTest, TheAdvancedOverviewLoadsLinksOnceAndTheCardsOfAPaymentAccount) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make(paymentId);
    // A single accounts answer sets off both the links and the cards request.
    loadWith(*model, {account(paymentId, AccountType::account)});
    ASSERT_EQ(api->contovista.size(), 1u);
    ASSERT_EQ(CardsRoute::calls().size(), 1u);
    // False lets the cache answer, as for the first load of the accounts.
    EXPECT_FALSE(CardsRoute::calls().last().input);
    EXPECT_TRUE(model->cardsAreLoading.value());

    // The two flags at the end of a card say whether it is a credit card and whether it can be
    // unblocked. Each card that should be left out fails for one reason of its own, so a dropped
    // filter shows up as an extra id.
    CardsRoute::calls().last().answer(CardList{
        std::make_shared<TestCard>("1", paymentId, CardsState::active),
        std::make_shared<TestCard>("2", paymentId, CardsState::inactive, false, true),
        std::make_shared<TestCard>("3", paymentId, CardsState::inactive, false, false), // cannot be unblocked
        std::make_shared<TestCard>("4", paymentId, CardsState::active, true),           // credit card
        std::make_shared<TestCard>("5", "VST-0835-000100471002", CardsState::active),   // another account
        std::make_shared<TestCard>("6", paymentId, CardsState::all),
        std::make_shared<TestCard>("7", paymentId, std::nullopt),
        std::make_shared<TestCard>("8", paymentId, CardsState::active),
    });
    settle();
    auto ids = [](const CardList& cards) {
        std::vector<std::string> result;
        for (const auto& card : cards)
            result.push_back(card->id());
        return result;
    };
    // The cards keep the order of the answer. Cards 6 and 7, with the state all and with no state,
    // land in neither list.
    EXPECT_EQ(ids(model->activeCards.value()), (std::vector<std::string>{"1", "8"}));
    EXPECT_EQ(ids(model->inactiveBlockedCards.value()), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(model->cardsAreLoading.value());

    // Showing again loads the links no second time; cards reload only after a card action.
    api->contovista.last().answer(ContovistaAccountsResponse{});
    settle();
    // The links were answered with an empty response, and even that counts as loaded.
    model->loadContovistaAccountsIfNeeded();
    model->reloadCardsIfCardActionPerformed();
    settle();
    EXPECT_EQ(api->contovista.size(), 1u);
    EXPECT_EQ(CardsRoute::calls().size(), 1u);
    // Stands for a card action on another screen; only with this flag set does showing the screen
    // again reload the cards.
    model->cardActionPerformed = true;
    model->reloadCardsIfCardActionPerformed();
    settle();
    ASSERT_EQ(CardsRoute::calls().size(), 2u);
    // True goes past the cache, since the list stored before the action no longer fits.
    EXPECT_TRUE(CardsRoute::calls().last().input);
}

TEST_F(AccountDetailsViewModelTest, CardsErrorsAreRepublishedAndClearedWithTheNextLoad) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make(paymentId);
    loadWith(*model, {account(paymentId, AccountType::account)});
    CardsRoute::calls().last().fail(Error(APIError::general()));
    settle();
    EXPECT_TRUE(model->cardsError.value().has_value());
    // Writing the provider's input is what starts a load, here without any card action.
    model->cardsProvider->input = std::optional<bool>(false);
    settle();
    CardsRoute::calls().last().answer(CardList{});
    settle();
    // The model passes the provider's error on, so a successful load also has to pass on that
    // there is none any more.
    EXPECT_FALSE(model->cardsError.value().has_value());
}

TEST_F(AccountDetailsViewModelTest, WithTheBasicOrNoOverviewTypeNeitherCardsNorLinksLoad) {
    for (auto type : {std::optional<OverviewType>(OverviewType::basic), std::optional<OverviewType>()}) {
        AppCore::shared().financialOverviewType = type;
        // A new client for each pass keeps the count of one call exact; it must be set before
        // make() hands it to the model.
        api = std::make_shared<ScriptedAccountsApi>();
        CardsRoute::calls().made.clear();
        auto model = make(paymentId);
        loadWith(*model, {account(paymentId, AccountType::account)});
        // Set on purpose: even a card action must not bring a cards request without the advanced
        // type.
        model->cardActionPerformed = true;
        model->reloadCardsIfCardActionPerformed();
        model->loadContovistaAccountsIfNeeded();
        settle();
        EXPECT_EQ(api->totalCalls(), 1u);
        EXPECT_TRUE(CardsRoute::calls().made.empty());
        // Links that were never asked for do not count as failed.
        EXPECT_FALSE(model->contovistaAccountsFailed());
        EXPECT_FALSE(model->hasActionRoute());
    }
}

TEST_F(AccountDetailsViewModelTest, ACustodyAccountLoadsItsPositionsThenItsPerformanceButNoCards) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make(custodyId);
    loadWith(*model, {account(custodyId, AccountType::custodyAccount, std::nullopt,
                              Amount(Decimal(1000), "CHF"), "Anlegen")});
    ASSERT_EQ(api->positions.size(), 1u);
    // Positions are asked for with the model's own account id and with the stock included.
    EXPECT_EQ(api->positions.last().input, (std::pair<std::string, Stock>{custodyId, Stock::included}));
    EXPECT_TRUE(CardsRoute::calls().made.empty());
    EXPECT_EQ(model->navigationTitle(), "Anlegen"); // no category: the group's name

    api->positions.last().answer(AccountPositionsResponse{});
    settle();
    // Performance waits for positions, and an empty list sets off no request for it.
    EXPECT_EQ(api->performance.size(), 0u);
    EXPECT_FALSE(model->hasCustodyPositions());

    // Unlike the accounts list, positions are loaded again each time the screen is shown.
    model->loadPositions(); // showing again
    settle();
    ASSERT_EQ(api->positions.size(), 2u);
    // A single position is enough to set off the performance request.
    api->positions.last().answer(AccountPositionsResponse{{position("P1", "Nestlé")}});
    settle();
    EXPECT_TRUE(model->hasCustodyPositions());
    ASSERT_EQ(api->performance.size(), 1u);
    EXPECT_EQ(api->performance.last().input,
              (AccountPerformanceRequestParameters{custodyId, std::nullopt, std::nullopt}));

    CustodyAccountPerformanceResponse performance;
    performance.value = *Decimal::parse("12.345");
    api->performance.last().answer(performance);
    settle();
    EXPECT_EQ(model->overallPerformance.value(), Decimal::parse("12.345"));
    // The performance is a percentage added to the balance: 12.345 percent of 1000 is 123.45,
    // which gives 1123.45.
    EXPECT_EQ(model->balanceWithOverallPerformance(), Amount(*Decimal::parse("1123.45"), "CHF"));

    // An answer without a value keeps the figure.
    model->loadOverallPerformance();
    settle();
    // The answer has no value, which must not wipe out the figure already shown.
    api->performance.last().answer(CustodyAccountPerformanceResponse{});
    settle();
    EXPECT_EQ(model->overallPerformance.value(), Decimal::parse("12.345"));
}

// The account has a category, and still the fixed label is its title; for this type the category
// does not count. Its positions load as those of a custody account do.
TEST_F(AccountDetailsViewModelTest, ARetirementCustodyAccountIsTitledWithTheLabelAndGetsNoCards) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make("R-1");
    loadWith(*model, {account("R-1", AccountType::retirementCustodyAccount, "Vorsorge")});
    EXPECT_EQ(model->navigationTitle(), L10n::accounts_account_details_account_details_label());
    EXPECT_EQ(api->positions.size(), 1u);
    EXPECT_TRUE(CardsRoute::calls().made.empty());
}

// A small loss counts as well: -0.005 percent of 1000.00 is -0.05, which gives 999.95. Zero yields
// no amount at all instead of the plain balance, so the screen can tell that there is nothing to
// add.
TEST_F(AccountDetailsViewModelTest, BalanceWithPerformanceNeedsABalanceAndAPerformanceOtherThanZero) {
    struct Case {
        std::optional<Amount> balance;
        std::optional<Decimal> performance;
        std::optional<Amount> expected;
    };
    const Amount chf(*Decimal::parse("1000.00"), "CHF");
    for (const auto& c :
         std::vector<Case>{{chf, Decimal::parse("12.345"), Amount(*Decimal::parse("1123.45"), "CHF")},
                           {chf, Decimal::parse("-0.005"), Amount(*Decimal::parse("999.95"), "CHF")},
                           {chf, Decimal(0), std::nullopt},
                           {chf, std::nullopt, std::nullopt},
                           {std::nullopt, Decimal(5), std::nullopt}}) {
        auto model = makePreloaded(account("C-1", AccountType::custodyAccount, std::nullopt, c.balance));
        // Set after the model is built, because makePreloaded() always starts with a performance
        // of zero.
        model->overallPerformance = c.performance;
        EXPECT_EQ(model->balanceWithOverallPerformance(), c.expected);
    }
    // Without an account there is no balance to work on.
    EXPECT_EQ(makePreloaded(std::nullopt)->balanceWithOverallPerformance(), std::nullopt);
}

// The link's id must be the end of the account id: the payment id ends in 000100471001, but not in
// 471002, and an id with an X in front is longer than the account's own.
TEST_F(AccountDetailsViewModelTest, FinanceManagerLinksMatchByIdSuffixAndNeverByAnEmptyOne) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto link = [](std::optional<std::string> id, std::string action) {
        return ContovistaAccount{std::move(id), std::nullopt, std::move(action)};
    };
    struct Case {
        std::vector<ContovistaAccount> links;
        std::optional<std::string> action;
    };
    // An empty text is the end of every text, so it has to be ruled out by itself. The second case
    // puts the empty and the absent id first, where a careless match would pick "//fm/empty".
    for (const auto& c : std::vector<Case>{
             {{link("000100471001", "//fm/1")}, "//fm/1"},
             {{link("", "//fm/empty"), link(std::nullopt, "//fm/none"), link("000100471001", "//fm/1")},
              "//fm/1"},
             {{link("", "//fm/empty")}, std::nullopt},
             {{link(std::nullopt, "//fm/none")}, std::nullopt},
             {{link("471002", "//fm/2")}, std::nullopt},
             {{link("X" + paymentId, "//fm/longer")}, std::nullopt},
             // A link that no module answers, or that is no internal route, is not offered.
             {{link("000100471001", "//no-such-module/1")}, std::nullopt},
             {{link("000100471001", "https://fm/1")}, std::nullopt},
         }) {
        auto model = makePreloaded(account(paymentId, AccountType::account), std::nullopt, c.links);
        EXPECT_EQ(model->actionRoute(), c.action);
        EXPECT_EQ(model->hasActionRoute(), c.action.has_value());
    }
    // The same matching link is ignored under the basic type, so the overview type is checked as
    // well as the id.
    AppCore::shared().financialOverviewType = OverviewType::basic;
    auto basic = makePreloaded(account(paymentId, AccountType::account), std::nullopt,
                               std::vector<ContovistaAccount>{link("000100471001", "//fm/1")});
    EXPECT_FALSE(basic->hasActionRoute());
}

TEST_F(AccountDetailsViewModelTest, FinanceManagerFailureComesFromTheLoaderOrFromTheCreator) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make(paymentId);
    loadWith(*model, {account(paymentId, AccountType::account)});
    // An open request is not a failure, or the screen would show an error while it loads.
    EXPECT_FALSE(model->contovistaAccountsFailed()); // still loading
    api->contovista.last().fail(Error(APIError::general()));
    settle();
    EXPECT_TRUE(model->contovistaAccountsFailed());

    // A preloaded model has no links request of its own that could fail, so it relies on the flag
    // it was given.
    EXPECT_TRUE(makePreloaded(account(paymentId, AccountType::account), std::nullopt, std::nullopt, true)
                    ->contovistaAccountsFailed());
    // Absent links without the flag are no failure.
    EXPECT_FALSE(makePreloaded(account(paymentId, AccountType::account))->contovistaAccountsFailed());
    AppCore::shared().financialOverviewType = OverviewType::basic;
    // The basic type does not use the links, so even a reported failure is left aside.
    EXPECT_FALSE(makePreloaded(account(paymentId, AccountType::account), std::nullopt, std::nullopt, true)
                     ->contovistaAccountsFailed());
}

TEST_F(AccountDetailsViewModelTest, AnAccountAtAnotherBankShowsItsProductAndOpensItsRoute) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    // There is no account of the bank's own here, only the one held elsewhere, and title and route
    // both come from that.
    auto model = makePreloaded(std::nullopt, otherBankAccount());
    EXPECT_EQ(model->navigationTitle(), "Privatkonto Andere Bank");
    // The route comes from the other account itself and needs no match among the links. Its host
    // is the second one the registered module answers.
    EXPECT_EQ(model->actionRoute(), "//finance-manager/account?cvAccountId=CV-1");
    EXPECT_TRUE(model->hasActionRoute());
    // Each of the calls below would need an account of the bank's own, so none may send a request,
    // even after a card action.
    model->cardActionPerformed = true;
    model->reloadCardsIfCardActionPerformed();
    model->loadAccountIfNeeded();
    model->loadPositions();
    settle();
    EXPECT_TRUE(CardsRoute::calls().made.empty());
    EXPECT_EQ(api->totalCalls(), 0u);
    // With neither kind of account the title is empty.
    EXPECT_EQ(makePreloaded(std::nullopt)->navigationTitle(), "");
}

TEST_F(AccountDetailsViewModelTest, TheTitleNamesTheAccountAsItsOverviewRowDoes) {
    // Only an absent category gives way to the group's name; an empty one is kept.
    struct Case {
        std::optional<std::string> category;
        const char* title;
    };
    // The rule is the same for both types listed; a retirement custody account is titled
    // differently and has its own test.
    for (const auto& c : {Case{std::nullopt, "Zahlen"}, Case{std::string(""), ""},
                          Case{std::string("Ferien"), "Ferien"}}) {
        for (auto type : {AccountType::account, AccountType::custodyAccount})
            EXPECT_EQ(makePreloaded(account("A-1", type, c.category))->navigationTitle(), c.title)
                << "category " << c.category.value_or("(none)");
    }
}

TEST_F(AccountDetailsViewModelTest, ThePreloadedFormKeepsWhatItWasGivenAndLoadsOnlyPositions) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    CardList active{std::make_shared<TestCard>("1", custodyId, CardsState::active)};
    // Built by hand and not through makePreloaded(), because that helper passes no cards.
    auto model = std::make_shared<AccountDetailsViewModel>(
        account(custodyId, AccountType::custodyAccount, "Depot"), std::nullopt, std::nullopt, false, active,
        CardList{}, Decimal(0), AccountDetailsViewModel::Services{api, scheduler});
    settle();
    EXPECT_EQ(model->selectedCategory.value(), "Depot");
    // No id is passed to this form; the model takes it from the account.
    EXPECT_EQ(model->accountId, custodyId);
    EXPECT_FALSE(model->shouldLoadAccount);
    EXPECT_EQ(model->overallPerformance.value(), Decimal(0));
    EXPECT_EQ(api->totalCalls(), 0u);

    // The account is already there, so only the positions call goes out when the screen is shown.
    model->loadAccountIfNeeded();
    model->loadPositions();
    settle();
    EXPECT_EQ(api->accounts.size(), 0u);
    EXPECT_EQ(api->positions.size(), 1u);

    // Nobody observes the cards loader here: a load leaves the given list alone.
    model->cardsProvider->input = std::optional<bool>(false);
    settle();
    // The request does reach the route, so the unchanged list below is not due to a load that
    // never started.
    CardsRoute::calls().last().answer(CardList{});
    settle();
    EXPECT_EQ(model->activeCards->size(), 1u);
}

TEST_F(AccountDetailsViewModelTest, ACategoryChangeOfItsAccountReloadsTheAccountsPastTheCache) {
    auto model = make(paymentId);
    // The id is the model's own, but as long as no account is loaded there is nothing to refresh.
    postAccountCategoryUpdated(paymentId); // no account yet
    MainQueue::shared().runUntilIdle();
    settle();
    EXPECT_EQ(api->accounts.size(), 0u);

    loadWith(*model, {account(paymentId, AccountType::account, "Haushalt")});
    // Another account's id is ignored, so the count stays at the one load made when the screen was
    // shown.
    postAccountCategoryUpdated("VST-0835-000100471002");
    MainQueue::shared().runUntilIdle();
    settle();
    EXPECT_EQ(api->accounts.size(), 1u);

    postAccountCategoryUpdated(paymentId);
    // The notification comes over the main queue and starts a load on the scheduler, so the queue
    // has to run before settle().
    MainQueue::shared().runUntilIdle();
    settle();
    ASSERT_EQ(api->accounts.size(), 2u);
    // True goes past the cache, which could still hold the old category.
    EXPECT_TRUE(api->accounts.last().input);
    api->accounts.last().answer(accountsAnswer({account(paymentId, AccountType::account, "Ferien")}));
    settle();
    EXPECT_EQ(model->selectedCategory.value(), "Ferien");
    EXPECT_EQ(model->navigationTitle(), "Ferien");

    // The preloaded form follows the notification too.
    auto preloaded = makePreloaded(account(paymentId, AccountType::account, "Ferien"));
    // The first model is still alive, so this one notification reaches both, and the count goes
    // from 2 to 4.
    postAccountCategoryUpdated(paymentId);
    MainQueue::shared().runUntilIdle();
    settle();
    EXPECT_EQ(api->accounts.size(), 4u); // both view models reload
}

// Whether a retry may use the cache depends on whether an account is shown: without one it may,
// with one it goes past the cache, as a refresh does.
TEST_F(AccountDetailsViewModelTest, TheRetryOfAFailedLoadAlwaysLoadsAgain) {
    auto model = make(paymentId);
    model->loadAccountIfNeeded();
    settle();
    api->accounts.last().fail(Error(APIError::general()));
    settle();
    EXPECT_TRUE(model->accountsProvider->error.value().has_value());
    // Starts a second request even though the input is the same as for the failed one.
    model->retryAccounts();
    settle();
    ASSERT_EQ(api->accounts.size(), 2u);
    EXPECT_FALSE(api->accounts.last().input);

    // A failed reload of a shown account is retried past the cache.
    auto preloaded = makePreloaded(account(paymentId, AccountType::account));
    // This model shares the client with the first, so its request is the third in the list.
    preloaded->retryAccounts();
    settle();
    ASSERT_EQ(api->accounts.size(), 3u);
    EXPECT_TRUE(api->accounts.last().input);
}

// After the accounts answer, links and positions are both open. They are answered one at a time,
// so a model that watched only one of them would stop loading too early or never.
TEST_F(AccountDetailsViewModelTest, AccountDataIsLoadingWhileAnyOfItsThreeLoadersIs) {
    AppCore::shared().financialOverviewType = OverviewType::advanced;
    auto model = make(custodyId);
    loadWith(*model, {account(custodyId, AccountType::custodyAccount)});
    EXPECT_TRUE(model->accountDataIsLoading.value()); // links and positions
    // An empty answer keeps a performance request from joining in.
    api->positions.last().answer(AccountPositionsResponse{});
    settle();
    EXPECT_TRUE(model->accountDataIsLoading.value());
    api->contovista.last().answer(ContovistaAccountsResponse{});
    settle();
    EXPECT_FALSE(model->accountDataIsLoading.value());
}

TEST_F(AccountDetailsViewModelTest, NothingArrivesOnceTheViewModelIsGone) {
    auto model = make(paymentId);
    model->loadAccountIfNeeded();
    settle();
    // Taken before the model goes, so that the open call can still be answered afterwards.
    auto& call = api->accounts.last();
    model.reset();
    // An answer that arrives late must not touch the destroyed model.
    call.answer(accountsAnswer({account(paymentId, AccountType::account)}));
    settle();
    postAccountCategoryUpdated(paymentId);
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(api->accounts.size(), 1u);
}

} // namespace hvk::detailstest::viewmodel
