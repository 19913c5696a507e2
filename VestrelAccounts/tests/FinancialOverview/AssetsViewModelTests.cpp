// The financial overview's state: which parts each load asks for, how partial answers
// accumulate, the multi-banking flags and the other banks' accounts of no owner, the time
// deposits as accounts, the pillar 3a values, the four card lists, and the finance manager's
// page that the overview may open.
#include "FakeCard.h"
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

using OverviewKind = ContractResponse::FinancialOverviewType;
using ReloadNames = std::vector<std::string>;

// Holds the values that tell accounts apart in the overview: owner, type, pillar 3a, link and the
// permission to view the statement. The default owner "o1" is also the main owner in
// accountsAnswerOf, so an account belongs to the main owner unless a test says otherwise.
struct OverviewAccountFields {
    std::string id;
    std::string ownerId = "o1";
    std::string ownerName = "Anna Muster";
    AccountType type = AccountType::account;
    bool pillar3a = false;
    std::optional<std::string> linkedAccountId = std::nullopt;
    bool viewAccountStatement = true;
};

Account overviewAccount(const OverviewAccountFields& a) {
    Account::Permissions permissions;
    permissions.viewAccountStatement = a.viewAccountStatement;
    return Account(a.id, "1", std::nullopt, std::nullopt, a.type, Account::Group{10, "Private", 1, false},
                   a.ownerId, a.ownerName, Amount(Decimal(1), "CHF"), Amount(Decimal(1), "CHF"), std::nullopt,
                   permissions, std::nullopt, false, a.linkedAccountId, std::nullopt, a.pillar3a,
                   std::nullopt, std::nullopt);
}

AccountsResponse accountsAnswerOf(std::vector<Account> accounts,
                                  std::optional<Decimal> sumAllPillar3a = std::nullopt) {
    // Names "o1" as the main owner. The pillar 3a rules compare with this id, so it has to match
    // the default owner of the accounts above.
    return AccountsResponse("Anna Muster", "o1", sumAllPillar3a, std::nullopt, std::nullopt,
                            std::move(accounts), std::nullopt);
}

// Makes a note that carries just its kind. The model decides by the kind and by the part of the
// answer in which the note stands.
SuccessfulAdditionalInfo partNote(SuccessfulAdditionalInfoMessageType type) {
    return SuccessfulAdditionalInfo{SuccessfulAdditionalInfoMessage{type, std::nullopt, std::nullopt}};
}

// The full name matters for more than display: an account without one belongs to no owner and goes
// to the section for the others.
MultiBankingAccount multiBankingAccountOf(std::string id, std::optional<std::string> fullName,
                                          bool duplicate = false, bool broken = false) {
    MultiBankingAccount account;
    account.id = std::move(id);
    account.fullName = std::move(fullName);
    account.duplicate = duplicate;
    account.brokenConnection = broken;
    return account;
}

// Reads the requested parts back from the query items, in their order. The item name is checked on
// the way, so a part sent under another name fails the test that asked for it.
ReloadNames assetsReloadsOf(const std::vector<URLQueryItem>& items) {
    ReloadNames values;
    for (const auto& item : items) {
        EXPECT_EQ(item.name, "assetsReloads");
        values.push_back(item.value.value_or(""));
    }
    return values;
}

class AssetsViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        processApi(); // the accounts module answers "//accounts"
        AppCore::shared().financialOverviewType = OverviewKind::advanced;
        // Loaders drop what they hold when they hear of a logged-out state.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // An empty answer counts as a successful load. A test that wants a failure sets this to no
        // value instead.
        api->combinedAssets = CombinedAssetsResponse{};
    }
    void TearDown() override {
        AppCore::shared().financialOverviewType = std::nullopt;
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }

    // Builds the model on the test's own services and scheduler. Nothing is delivered until run()
    // advances the scheduler, so a test can change values between a request and its answer.
    std::shared_ptr<AssetsViewModel> make(bool creditsEnabled = true) {
        AssetsViewModel::Dependencies dependencies;
        dependencies.accountsService = api;
        dependencies.combinedAssetsService = [this] { return api; };
        dependencies.scheduler = scheduler;
        dependencies.creditsEnabled = creditsEnabled;
        // Reads the cards when the model asks for them, so a test can switch between success and
        // failure from one load to the next. No value means a timeout error, while an empty list
        // is a successful load.
        dependencies.cards = [this](bool reload) -> AnyPublisher<AssetsViewModel::Cards, Error> {
            // Recorded before the outcome is decided, so failed loads count as well and the flag
            // shows whether a fresh load was asked for.
            cardLoads.push_back(reload);
            if (!cards)
                return Fail<AssetsViewModel::Cards>(Error(APIError::timeout()));
            return Just(*cards).setFailureType<Error>();
        };
        dependencies.configuration = [this]() -> AnyPublisher<ContovistaConfigurationResponse, Error> {
            ++configurationLoads;
            return Just(configuration).setFailureType<Error>();
        };
        return std::make_shared<AssetsViewModel>(std::move(dependencies));
    }
    /// The parts and reload flag of every combined request so far.
    std::vector<std::pair<ReloadNames, bool>> requests() const {
        std::vector<std::pair<ReloadNames, bool>> result;
        for (const auto& [items, reload] : api->getCombinedAssetsCalls)
            result.emplace_back(assetsReloadsOf(items), reload);
        return result;
    }
    void run() {
        // Several rounds, because work done in one can schedule further work, such as the load
        // that follows a new value.
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }

    std::shared_ptr<FakeAccountsApi> api = std::make_shared<FakeAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // Starts as an empty but successful answer, so tests that do not deal with cards see no card
    // error.
    std::optional<AssetsViewModel::Cards> cards = AssetsViewModel::Cards{};
    std::vector<bool> cardLoads;
    ContovistaConfigurationResponse configuration;
    int configurationLoads = 0;
};

TEST_F(AssetsViewModelTest, EachLoadAsksForItsPartsAndCreditsOnlyWhenEnabled) {
    // With credits turned off, the single credits and credit lines drop out of the list even when
    // they are asked for by name; the time deposits stay.
    EXPECT_EQ(assetsReloadsOf(assetsReloadQueryItems({FinancialAssetsReloads::timeDeposits,
                                                      FinancialAssetsReloads::singleCredits,
                                                      FinancialAssetsReloads::creditLines},
                                                     false)),
              ReloadNames{"TIME_DEPOSITS"});

    auto model = make();
    EXPECT_TRUE(api->getCombinedAssetsCalls.empty()) << "nothing loads before the screen asks";
    model->loadData();
    run();
    model->reloadData();
    run();
    model->retry();
    run();
    postAccountCategoryUpdated("A");
    // Two queues are involved: the notice arrives through the main queue and the load it causes
    // runs on the scheduler, so they are drained in this order.
    MainQueue::shared().runUntilIdle(); // the notice is posted on the main queue
    run();
    const ReloadNames three{"TIME_DEPOSITS", "SINGLE_CREDITS", "CREDIT_LINES"};
    // Only the first load accepts held data. The pull, the retry and the changed category all ask
    // for fresh data, with the same three parts.
    EXPECT_EQ(requests(), (std::vector<std::pair<ReloadNames, bool>>{
                              {three, false}, {three, true}, {three, true}, {three, true}}));

    api->resetCalls();
    auto withoutCredits = make(false);
    withoutCredits->loadData();
    run();
    EXPECT_EQ(requests(), (std::vector<std::pair<ReloadNames, bool>>{{{"TIME_DEPOSITS"}, false}}));
}

TEST_F(AssetsViewModelTest, WithMultiBankingTheLoadAsksForTheOtherBanksAccountsAndAPullForEveryPart) {
    // The entry for multi-banking in the configuration is what makes it available; the same type
    // without that entry leaves it off.
    configuration.multibanking =
        ContovistaConfigurationModule{std::nullopt, std::string("//accounts"), std::nullopt};
    auto model = make();
    // The configuration loads only where a module answers its route; here it is handed in.
    model->configurationProvider->reload(false);
    run();
    ASSERT_TRUE(model->multiBankingAvailable.value());
    // This request goes out as soon as the configuration is known, although loadData was not
    // called, and it asks for fresh data.
    EXPECT_EQ(requests(), (std::vector<std::pair<ReloadNames, bool>>{{{"MULTI_BANKING_ACCOUNTS"}, true}}));

    // Puts time deposits into the model first, so that the later answer, which carries none, can
    // be checked for leaving them alone.
    CombinedAssetsResponse deposits;
    deposits.timeDepositsResponse = TimeDepositsResponse{};
    deposits.timeDepositsResponse->timeDeposits = std::vector<TimeDeposit>{TimeDeposit{}};
    api->combinedAssets = deposits;
    model->reloadData();
    run();
    ASSERT_TRUE(model->timeDepositsResponse.value());

    // The three parts are asked without reload, then at once the other banks' accounts afresh,
    // which replace them before they load; the time deposits stay as the last answer gave them.
    api->resetCalls();
    CombinedAssetsResponse otherBanks;
    otherBanks.multiBankingAccountsResponse = MultiBankingAccountsResponse{
        std::nullopt, std::vector<MultiBankingAccount>{multiBankingAccountOf("m1", "X")}};
    api->combinedAssets = otherBanks;
    model->loadData();
    run();
    // One request is recorded although the load starts two: the first is replaced before it runs.
    EXPECT_EQ(requests(), (std::vector<std::pair<ReloadNames, bool>>{{{"MULTI_BANKING_ACCOUNTS"}, true}}));
    EXPECT_EQ(model->multiBankingAccounts.value().size(), 1u);
    ASSERT_TRUE(model->timeDepositsResponse.value());
    EXPECT_EQ(model->timeDepositsResponse.value()->size(), 1u);
    api->resetCalls();
    model->reloadData();
    run();
    // A pull does not split the work: all four parts go into one request with reload, and the
    // other banks' accounts stand second in the list.
    EXPECT_EQ(requests(),
              (std::vector<std::pair<ReloadNames, bool>>{
                  {{"TIME_DEPOSITS", "MULTI_BANKING_ACCOUNTS", "SINGLE_CREDITS", "CREDIT_LINES"}, true}}));
}

// Runs first with an unknown and a basic overview, where no path may ask for cards, and then with
// the advanced one, where the first load, a card action, a failure and a retry each have their own
// effect.
TEST_F(AssetsViewModelTest, TheCardsAndFinanceManagerAccountsLoadOnlyForTheAdvancedOverview) {
    for (const auto type : {std::optional<OverviewKind>(), std::optional(OverviewKind::basic)}) {
        AppCore::shared().financialOverviewType = type;
        cardLoads.clear();
        api->resetCalls();
        auto model = make();
        model->loadData();
        model->reloadData();
        // Makes the card source fail before the retry is asked for. Even then nothing loads, since
        // the overview type is not advanced.
        cards = std::nullopt;
        model->reloadCardsIfFailed();
        run();
        EXPECT_TRUE(cardLoads.empty());
        EXPECT_EQ(api->getContovistaAccountsCalls, 0);
        // Restores the successful answer for the next round, because the fixture's cards outlive
        // this model.
        cards = AssetsViewModel::Cards{};
    }
    AppCore::shared().financialOverviewType = OverviewKind::advanced;
    cardLoads.clear();
    api->contovistaAccounts = ContovistaAccountsResponse{};
    auto model = make();
    model->loadData();
    run();
    // The mark turns the next ordinary load into a fresh one for the cards, which is why the
    // second recorded flag is true. The finance-manager accounts are already held and are not
    // asked for again.
    model->cardActionPerformed = true;
    model->loadData();
    run();
    EXPECT_EQ(cardLoads, (std::vector<bool>{false, true})) << "after a card action the cards load afresh";
    EXPECT_EQ(api->getContovistaAccountsCalls, 1) << "the finance-manager accounts load once";
    ASSERT_TRUE(model->contovistaAccounts.value());

    model->reloadCardsIfFailed();
    run();
    // The count stays at two: this call acts on a held error, and the last card load succeeded.
    EXPECT_EQ(cardLoads.size(), 2u) << "the cards did not fail";
    cards = std::nullopt;
    model->reloadData();
    run();
    // The pull asked for the cards while their source failed, so the error is now held. The retry
    // below loads them afresh and its success clears the error.
    EXPECT_TRUE(model->cardsError.value());
    cards = AssetsViewModel::Cards{};
    model->retry();
    run();
    EXPECT_EQ(cardLoads.back(), true);
    EXPECT_FALSE(model->cardsError.value());
}

TEST_F(AssetsViewModelTest, AnAdvancedTypeKnownOnlyAfterTheLoadStillBringsTheCards) {
    AppCore::shared().financialOverviewType = std::nullopt;
    api->contovistaAccounts = ContovistaAccountsResponse{};
    auto model = make();
    run();
    // The type alone does not start a load. It has to meet a load of the overview, and the two may
    // come in either order, as the steps below show.
    AppCore::shared().financialOverviewType = OverviewKind::advanced;
    run();
    EXPECT_TRUE(cardLoads.empty()) << "nothing before the overview loads";
    // Set back before the load, so loadData starts with the type still unknown and cannot ask for
    // the cards itself.
    AppCore::shared().financialOverviewType = std::nullopt;
    model->loadData();
    run();
    EXPECT_TRUE(cardLoads.empty());
    AppCore::shared().financialOverviewType = OverviewKind::advanced;
    run();
    // The late change of type brings one card load without reload, just as the first loadData does
    // when the type is already known.
    EXPECT_EQ(cardLoads, (std::vector<bool>{false}));
    EXPECT_EQ(api->getContovistaAccountsCalls, 1);
    // Leaving the advanced type and coming back may not load again; the count below stays at one.
    AppCore::shared().financialOverviewType = OverviewKind::basic;
    AppCore::shared().financialOverviewType = OverviewKind::advanced;
    run();
    EXPECT_EQ(cardLoads.size(), 1u) << "once";
}

TEST_F(AssetsViewModelTest, AnAnswerUpdatesOnlyThePartsItCarries) {
    auto model = make();
    // Fills each part except the other banks' accounts, so the next answer, which has just those,
    // shows whether the held parts survive.
    CombinedAssetsResponse full;
    full.accountsResponse = accountsAnswerOf({overviewAccount({.id = "A1"})});
    full.timeDepositsResponse = TimeDepositsResponse{};
    full.singleCreditsResponse = SingleCreditsResponse{};
    full.singleCreditsResponse->singleCredits = {SingleCreditsWrapper{}};
    full.creditLinesResponse = CreditLinesResponse{};
    full.creditLinesResponse->creditLines = {CreditLinesWrapper{}};
    api->combinedAssets = full;
    model->loadData();
    run();
    ASSERT_TRUE(model->accountsResponse.value());
    EXPECT_EQ(model->singleCredits.value().size(), 1u);
    EXPECT_EQ(model->creditLines.value().size(), 1u);

    CombinedAssetsResponse onlyMultiBanking;
    // m1 bears the name of the owner of account A1 and therefore belongs to that owner. m2 has no
    // name, so it alone goes to the section for the others.
    onlyMultiBanking.multiBankingAccountsResponse = MultiBankingAccountsResponse{
        std::nullopt, std::vector<MultiBankingAccount>{multiBankingAccountOf("m1", "Anna Muster", true),
                                                       multiBankingAccountOf("m2", std::nullopt)}};
    api->combinedAssets = onlyMultiBanking;
    model->reloadData();
    run();
    EXPECT_EQ(model->multiBankingAccounts.value().size(), 2u);
    ASSERT_EQ(model->multiBankingAccountsForOtherSection.value().size(), 1u);
    EXPECT_EQ(model->multiBankingAccountsForOtherSection.value().front().id, "m2")
        << "no full name: no owner's";
    // No note came with this answer, so the warning stems from the duplicate mark on m1 itself.
    EXPECT_TRUE(model->showDuplicateMultiBankingAccountWarning.value());
    EXPECT_FALSE(model->showMultiBankingAccountsError.value()) << "without notes the error keeps its value";
    ASSERT_TRUE(model->accountsResponse.value()) << "the accounts stay";
    EXPECT_EQ(model->displayedAccounts().size(), 1u);
    EXPECT_EQ(model->singleCredits.value().size(), 1u);
    EXPECT_EQ(model->creditLines.value().size(), 1u);

    // No value makes the request fail. The error must show in the model and in its provider, while
    // the accounts of the earlier answer stay on display.
    api->combinedAssets = std::nullopt;
    model->reloadData();
    run();
    EXPECT_TRUE(model->combinedAssetsError.value());
    EXPECT_TRUE(model->combinedAssetsProvider->hasError.value());
    EXPECT_EQ(model->displayedAccounts().size(), 1u) << "a failed load keeps what was shown";
}

// A flag can come from an account's own mark or from a note in the answer. The cases take the
// sources apart, so that one cannot hide a failure of the other.
TEST_F(AssetsViewModelTest, MultiBankingNotesRaiseTheirFlags) {
    struct Case {
        const char* name;
        std::vector<MultiBankingAccount> accounts;
        std::optional<std::vector<SuccessfulAdditionalInfo>> notes;
        bool duplicate, broken, error;
    };
    using T = SuccessfulAdditionalInfoMessageType;
    // In the second case the duplicate and error notes raise their flags though the account is
    // unmarked, and the entry without a message is passed over. In the third the credit note
    // raises nothing here, while the broken-connection note counts even without accounts.
    const Case cases[] = {
        {"accounts alone", {multiBankingAccountOf("m", "X", false, true)}, std::nullopt, false, true, false},
        {"notes alone",
         {multiBankingAccountOf("m", "X")},
         std::vector{partNote(T::multiBankingDuplicate), partNote(T::multiBankingAccounts),
                     SuccessfulAdditionalInfo{}},
         true,
         false,
         true},
        {"a note of another part's kind",
         {},
         std::vector{partNote(T::singleCredits), partNote(T::multiBankingBrokenConnection)},
         false,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes a new model per case, since flags can keep their value from an earlier answer.
        auto model = make();
        CombinedAssetsResponse answer;
        answer.multiBankingAccountsResponse = MultiBankingAccountsResponse{c.notes, c.accounts};
        api->combinedAssets = answer;
        model->loadData();
        run();
        EXPECT_EQ(model->showDuplicateMultiBankingAccountWarning.value(), c.duplicate);
        EXPECT_EQ(model->showBrokenConnectionMultiBankingAccountWarning.value(), c.broken);
        EXPECT_EQ(model->showMultiBankingAccountsError.value(), c.error);
    }
}

TEST_F(AssetsViewModelTest, CreditNotesCountOnlyInTheirOwnPart) {
    using T = SuccessfulAdditionalInfoMessageType;
    auto model = make();
    EXPECT_FALSE(model->showSingleCreditsError());
    EXPECT_FALSE(model->showCreditLinesError());
    CombinedAssetsResponse answer;
    // The notes are placed on purpose: a credit-line note at the top level, a single-credit note
    // in its own part, and a single-credit note inside the credit lines. Just the second stands
    // where its kind counts.
    answer.additionalInfo = std::vector{partNote(T::creditLines)};
    answer.singleCreditsResponse = SingleCreditsResponse{};
    answer.singleCreditsResponse->additionalInfo = std::vector{partNote(T::singleCredits)};
    answer.singleCreditsResponse->singleCredits = {SingleCreditsWrapper{}};
    answer.creditLinesResponse = CreditLinesResponse{};
    answer.creditLinesResponse->additionalInfo = std::vector{partNote(T::singleCredits)};
    api->combinedAssets = answer;
    model->loadData();
    run();
    EXPECT_TRUE(model->showSingleCreditsError());
    EXPECT_FALSE(model->showCreditLinesError()) << "the top-level note and another kind do not count";
    // One credit is held, but the error note of its part takes precedence over showing it.
    EXPECT_FALSE(model->showSingleCredits()) << "credits with an error note";

    // Same credit without the note: the next answer clears the error, so the single credits
    // appear.
    answer.singleCreditsResponse->additionalInfo = std::nullopt;
    api->combinedAssets = answer;
    model->reloadData();
    run();
    EXPECT_TRUE(model->showSingleCredits());
    // Set by hand, so that the loading state is the one thing that changed since the line above.
    model->assetsAreLoading = true;
    EXPECT_FALSE(model->showSingleCredits()) << "not while loading";
}

TEST_F(AssetsViewModelTest, TimeDepositsWithAGroupFollowTheAccountsAsSummaries) {
    auto model = make();
    EXPECT_TRUE(model->displayedAccounts().empty());
    TimeDeposit grouped;
    grouped.id = "TD1";
    grouped.accountOwnerName = "Anna Muster";
    grouped.group = Account::Group{40, "Deposits", 4, false};
    grouped.amount = Amount(Decimal(5000), "EUR");
    grouped.amountContractCurrency = Amount(Decimal(4800), "CHF");
    grouped.transactionType = TransactionType{std::string("Fixed term"), std::nullopt};
    TimeDeposit ungrouped;
    ungrouped.id = "TD2";
    // TD1 has a group and TD2 has none. A deposit without a group has no place among the account
    // groups and is left out of the list.
    model->timeDepositsResponse = std::vector<TimeDeposit>{grouped, ungrouped};
    EXPECT_TRUE(model->displayedAccounts().empty()) << "only with an accounts answer";

    // The mortgage and the account of type time deposit fall out of the displayed accounts. That
    // leaves A1, followed by the summary made from TD1, so the deposit does not appear twice.
    model->accountsResponse = accountsAnswerOf(
        {overviewAccount({.id = "A1"}), overviewAccount({.id = "M", .type = AccountType::mortgage}),
         overviewAccount({.id = "T", .type = AccountType::timeDeposit})});
    const auto accounts = model->displayedAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].id(), "A1");
    const auto& summary = accounts[1];
    EXPECT_EQ(summary.id(), "TD1");
    EXPECT_EQ(summary.type(), AccountType::timeDepositSummary);
    // The summary has the owner's name but an empty owner id, so code that matches accounts by
    // owner id must not expect a match for it.
    EXPECT_EQ(summary.accountOwnerId(), "");
    // The two amounts stay apart: 5000 EUR in the deposit's own currency and 4800 CHF in the
    // contract currency, which is the one that can be added up with other accounts.
    EXPECT_EQ(summary.balance(), Amount(Decimal(5000), "EUR"));
    EXPECT_EQ(summary.balanceInContractCurrency(), Amount(Decimal(4800), "CHF"));
    EXPECT_EQ(summary.category(), std::optional<std::string>("Fixed term"));
    // The summary needs this permission: ownerSectionAccounts leaves out accounts that lack it.
    EXPECT_TRUE(summary.permissions().viewAccountStatement);
    EXPECT_FALSE(summary.permissions().paymentDebit);
    EXPECT_FALSE(summary.iban());
}

TEST_F(AssetsViewModelTest, ThePillar3aValuesBelongToTheMainOwner) {
    auto model = make();
    EXPECT_FALSE(model->hasPillar3aAccounts());
    EXPECT_EQ(model->pillar3aAccountsLabel(), "");
    EXPECT_FALSE(model->pillar3aTotal());

    struct Case {
        int custody, cash;
        std::string label;
    };
    // Pairs the numbers of custody and cash accounts with the expected label. Custody alone, or
    // two custody accounts with one cash account, give no label. One custody and three cash
    // accounts use the text with plural accounts and a single custody account.
    const Case cases[] = {
        {0, 0, ""},
        {1, 0, ""},
        {0, 1, L10n::accounts_financial_overview_pillar3a_account_label()},
        {0, 2, L10n::accounts_financial_overview_accounts_label()},
        {1, 1, L10n::accounts_financial_overview_pillar3a_account_and_custody_account_label()},
        {1, 3, L10n::accounts_financial_overview_pillar3a_accounts_and_custody_account_label()},
        {2, 1, ""},
        {2, 2, L10n::accounts_financial_overview_pillar3a_accounts_and_custody_accounts_label()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.custody) + " custody, " + std::to_string(c.cash) + " cash");
        // Present in each case but owned by "o2". If it were counted, the case with no accounts
        // would get the label for one cash account.
        std::vector<Account> accounts{
            overviewAccount({.id = "other-owners", .ownerId = "o2", .pillar3a = true})};
        // Takes the two custody types in turn, a retirement custody account for 0 and a custody
        // account for 1, so a case with two shows that both count as custody.
        for (int i = 0; i < c.custody; ++i)
            accounts.push_back(overviewAccount(
                {.id = "c" + std::to_string(i),
                 .type = i % 2 ? AccountType::custodyAccount : AccountType::retirementCustodyAccount,
                 .pillar3a = true}));
        for (int i = 0; i < c.cash; ++i)
            accounts.push_back(overviewAccount({.id = "k" + std::to_string(i), .pillar3a = true}));
        model->accountsResponse = accountsAnswerOf(accounts);
        EXPECT_EQ(model->pillar3aAccountsLabel(), c.label);
    }

    // The answers set in the loop also name pillar 3a cash accounts, so the recorded calls are
    // cleared before the limits are counted.
    api->resetCalls();
    // The first account is custody and the second belongs to another owner. The id must come from
    // the third, so neither the position nor the pillar 3a mark alone decides.
    model->accountsResponse = accountsAnswerOf(
        {overviewAccount({.id = "custody", .type = AccountType::retirementCustodyAccount, .pillar3a = true}),
         overviewAccount({.id = "B", .ownerId = "o2", .pillar3a = true}),
         overviewAccount({.id = "cash", .pillar3a = true})},
        Decimal::parse("7056.20"));
    run();
    EXPECT_TRUE(model->hasPillar3aAccounts());
    EXPECT_EQ(model->pillar3aAccountId(), std::optional<std::string>("cash"))
        << "the main owner's cash account";
    // The total is the sum given with the answer and is not added up from the accounts, whose
    // balances are 1 CHF each.
    EXPECT_EQ(model->pillar3aTotal(), Amount(Decimal::parse("7056.20").value(), "CHF"));
    EXPECT_EQ(api->getRetirementLimitsCalls, (std::vector<std::string>{"cash"})) << "its limits load at once";

    // Only the main owner's pillar 3a accounts leave the owner lists.
    const auto listed = model->ownerSectionAccounts(
        {overviewAccount({.id = "cash", .pillar3a = true}),
         overviewAccount({.id = "B", .ownerId = "o2", .pillar3a = true}),
         overviewAccount({.id = "H", .viewAccountStatement = false}), overviewAccount({.id = "A"})});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id(), "B");
    EXPECT_EQ(listed[1].id(), "A");
}

TEST_F(AssetsViewModelTest, EveryAnswerWithThePillar3aAccountAsksForItsLimitsAgain) {
    // Gives the limits request something to succeed with, so that limits are held when the next
    // answer arrives.
    api->retirementLimits = RetirementLimitsResponse{};
    CombinedAssetsResponse answer;
    answer.accountsResponse = accountsAnswerOf({overviewAccount({.id = "cash", .pillar3a = true})});
    api->combinedAssets = answer;
    auto model = make();
    model->loadData();
    run();
    ASSERT_FALSE(api->getRetirementLimitsCalls.empty());
    // Taken as a starting point, because what matters next is that further requests follow, not
    // how many the first load needed.
    const auto afterFirst = api->getRetirementLimitsCalls.size();
    ASSERT_TRUE(model->retirementLimitsProvider->output.value()) << "the limits are held";

    model->loadData();
    run();
    // A new answer naming the same account must not be dropped as a repeated value, otherwise the
    // limits would stay as they were first loaded.
    EXPECT_GT(api->getRetirementLimitsCalls.size(), afterFirst)
        << "held limits of the same account are asked for again with the next answer";
    EXPECT_EQ(api->getRetirementLimitsCalls.back(), "cash");

    answer.accountsResponse = accountsAnswerOf({overviewAccount({.id = "other-cash", .pillar3a = true})});
    api->combinedAssets = answer;
    model->loadData();
    run();
    EXPECT_EQ(api->getRetirementLimitsCalls.back(), "other-cash") << "another account, its own limits";

    // An answer without the accounts part names no account: the limits are asked for the held one.
    const auto beforeCredits = api->getRetirementLimitsCalls.size();
    CombinedAssetsResponse creditsOnly;
    creditsOnly.creditLinesResponse = CreditLinesResponse{};
    api->combinedAssets = creditsOnly;
    model->loadData();
    run();
    // Exactly one more request: the answer carries just credit lines, and the account is taken
    // from the accounts answer that is still held.
    EXPECT_EQ(api->getRetirementLimitsCalls.size(), beforeCredits + 1);
    EXPECT_EQ(api->getRetirementLimitsCalls.back(), "other-cash");
}

TEST_F(AssetsViewModelTest, OwnersGroupInTheOrderOfTheirFirstAccount) {
    // Owner o1 appears first and third. The later a2 joins the group already opened by a1 instead
    // of starting a new one, which gives a1 and a2, then b1, then c1.
    const auto groups = AssetsViewModel::groupedByOwner(
        {overviewAccount({.id = "a1"}), overviewAccount({.id = "b1", .ownerId = "o2"}),
         overviewAccount({.id = "a2"}), overviewAccount({.id = "c1", .ownerId = "o3"})});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][1].id(), "a2");
    EXPECT_EQ(groups[1].front().id(), "b1");
    EXPECT_EQ(groups[2].front().id(), "c1");
    EXPECT_TRUE(AssetsViewModel::groupedByOwner({}).empty());
}

TEST_F(AssetsViewModelTest, LinkedCustodyAccountsFollowTheirAccount) {
    auto model = make();
    // A points to C, which is not among the given accounts; it has to be found in the accounts
    // answer.
    const std::vector<Account> given{overviewAccount({.id = "A", .linkedAccountId = std::string("C")}),
                                     overviewAccount({.id = "B"})};
    EXPECT_EQ(model->accountsWithLinkedCustodyAccounts(given).size(), 2u) << "without an answer: as given";
    // Three candidates share the id C, so the id alone does not decide. The second has no custody
    // type and the third has an empty link; the first is a custody account linked back to A and is
    // the one taken.
    model->accountsResponse = accountsAnswerOf({
        overviewAccount(
            {.id = "C", .type = AccountType::custodyAccount, .linkedAccountId = std::string("A")}),
        overviewAccount({.id = "C", .type = AccountType::account, .linkedAccountId = std::string("A")}),
        overviewAccount(
            {.id = "C", .type = AccountType::retirementCustodyAccount, .linkedAccountId = std::string("")}),
    });
    const auto result = model->accountsWithLinkedCustodyAccounts(given);
    // The custody account goes directly behind the account it is linked to and not to the end, so
    // B moves to third place.
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].id(), "A");
    EXPECT_EQ(result[1].type(), AccountType::custodyAccount);
    EXPECT_EQ(result[2].id(), "B");
}

TEST_F(AssetsViewModelTest, CardsGoIntoFourListsAndCreditCardsToTheirAccountsOwner) {
    // Sets blocked and actionable separately, because a blocked credit card is listed only if it
    // still offers an action.
    auto credit = [](std::string id, std::string account, bool blocked, bool actionable) {
        auto made = std::make_shared<FakeCard>();
        made->cardId = std::move(id);
        made->account = std::move(account);
        made->credit = true;
        made->isBlocked = blocked;
        made->actionable = actionable;
        return std::shared_ptr<const CardProtocol>(made);
    };
    auto inactive = std::make_shared<FakeCard>();
    inactive->cardId = "inactive";
    inactive->inactive = true;
    // Mixes the kinds and the accounts, so the lists must both separate the cards and keep their
    // order. The inactive card may not turn up in any of the four.
    cards = AssetsViewModel::Cards{card("d1", "A"),
                                   credit("c1", "A", false, true),
                                   card("d2", "B", true),
                                   credit("c2", "B", true, true),
                                   credit("c3", "A", true, false),
                                   inactive,
                                   credit("c4", "B", false, true)};
    auto model = make();
    model->loadData();
    run();
    const auto idsOf = [](const AssetsViewModel::Cards& list) {
        std::vector<std::string> ids;
        for (const auto& c : list)
            ids.push_back(c->id());
        return ids;
    };
    // c1 and c4 are credit cards that are not blocked. They keep the order of the answer, although
    // other cards stand between them.
    EXPECT_EQ(idsOf(model->activeNonBlockedCreditCards.value()), (std::vector<std::string>{"c1", "c4"}));
    EXPECT_EQ(idsOf(model->activeNonBlockedNonCreditCards.value()), (std::vector<std::string>{"d1"}));
    EXPECT_EQ(idsOf(model->blockedCreditCards.value()), (std::vector<std::string>{"c2"}))
        << "c3 offers no action";
    EXPECT_EQ(idsOf(model->blockedNonCreditCards.value()), (std::vector<std::string>{"d2"}));
    // The flag chooses between the active and the blocked credit cards, and the accounts choose
    // whose. For account B that is c4 when false and c2 when true; without accounts there is
    // nothing to match.
    EXPECT_EQ(idsOf(model->creditCards({overviewAccount({.id = "B"})}, false)),
              (std::vector<std::string>{"c4"}));
    EXPECT_EQ(idsOf(model->creditCards({overviewAccount({.id = "B"})}, true)),
              (std::vector<std::string>{"c2"}));
    EXPECT_TRUE(model->creditCards({}, false).empty());
}

// A page is offered just when the address can be read and a module of the app serves it. Web
// addresses and unknown routes are refused, so the overview does not offer a page that the app
// cannot open.
TEST_F(AssetsViewModelTest, TheFinanceManagersPageMustBeARouteTheAppServes) {
    auto model = make();
    EXPECT_FALSE(model->multiBankingActionUrl()) << "no configuration";
    for (const auto& [action, accepted] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {std::nullopt, false},
             {std::string("//accounts"), true},
             {std::string("https://elsewhere.example/multi-banking"), false},
             {std::string("//no-module-serves-this/page"), false},
             {std::string("http://[broken"), false},
             {std::string(""), false},
         }) {
        SCOPED_TRACE(action.value_or("none"));
        ContovistaConfigurationResponse configured;
        configured.multibanking = ContovistaConfigurationModule{std::nullopt, action, std::nullopt};
        // Set directly, which spares a load per case. The address is worked out from the value
        // held at the moment of the call.
        model->availableConfigurations = configured;
        EXPECT_EQ(model->multiBankingActionUrl().has_value(), accepted);
    }
}

TEST_F(AssetsViewModelTest, AConfigurationWithoutMultiBankingNeverAsksForIt) {
    auto model = make();
    // The configuration answers successfully but has no multi-banking entry. The model must tell
    // this apart from a configuration that has not arrived, and it holds the answer while the flag
    // stays false.
    model->configurationProvider->reload(false);
    run();
    ASSERT_TRUE(model->availableConfigurations.value());
    EXPECT_FALSE(model->multiBankingAvailable.value());
    model->loadData();
    run();
    for (const auto& [parts, reload] : requests())
        EXPECT_EQ(std::count(parts.begin(), parts.end(), "MULTI_BANKING_ACCOUNTS"), 0);
}

TEST_F(AssetsViewModelTest, AnswersAfterTheModelIsGoneAreDropped) {
    auto model = make();
    model->loadData();
    // Watches the model without keeping it alive, so the check at the end shows whether something
    // else still holds it.
    std::weak_ptr<AssetsViewModel> weak = model;
    model.reset();
    // Delivers the answers that were on their way when the last owner let go. Callbacks that used
    // the model without checking for it would touch a destroyed object here, and ones that owned
    // it could keep it from expiring.
    run();
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace hvk::accountstest
