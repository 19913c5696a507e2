// The financial overview: it loads the combined assets when a logged-in user sees it, shows one
// section per owner in the order of their first account, the pillar 3a block once with the main
// owner, the credits of each owner, the other banks' accounts of no owner and the multi-banking
// warnings; a time deposit opens its own details, and a failed load shows the error screen
// whose retry loads again.
#include "FinancialOverview/FakeCard.h"
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {

// Edits the JSON text instead of building the account by hand, so the flag still goes through the
// real decoder. The searched text must match accountJSON's output to the space: if it is absent,
// find gives npos and replace throws std::out_of_range, so a changed fixture fails loudly.
std::string accountJSONWithPillar3a(const std::string& json, bool pillar3a) {
    if (!pillar3a)
        return json;
    auto edited = json;
    const std::string from = R"("isPillar3aAccount": false)";
    edited.replace(edited.find(from), from.size(), R"("isPillar3aAccount": true)");
    return edited;
}

// Accounts made here differ in id and full name alone; balance, IBAN and product are the same, so
// a test tells two of them apart by those two arguments.
MultiBankingAccount accountElsewhere(std::string id, std::optional<std::string> fullName) {
    MultiBankingAccount account;
    account.id = std::move(id);
    account.fullName = std::move(fullName);
    account.balance = Amount(Decimal(10), "CHF");
    account.balanceInContractCurrency = account.balance;
    account.iban = "DE89370400440532013000";
    account.product = Product{"Other bank account", ""};
    return account;
}

/// The identifiers and texts of the tree, in the order they are shown.
std::vector<std::string> overviewOutline(TestHost& host) {
    std::vector<std::string> out;
    // A std::function, because the lambda calls itself and needs a name it can capture. The walk
    // is depth first with parents before children, and an element with both an identifier and a
    // text adds two entries, identifier first.
    std::function<void(const Element&)> walk = [&](const Element& e) {
        if (!e.accessibilityIdentifier.empty())
            out.push_back(e.accessibilityIdentifier);
        if (e.kind == ElementKind::text)
            out.push_back(e.text);
        for (const auto& child : e.children)
            walk(child);
    };
    walk(host.tree());
    return out;
}

// Gives the index of the first match. EXPECT is used because gtest's ASSERT macros need a function
// returning void. A missing entry is recorded as a failure and yields order.size(), which must not
// be used as an index.
std::size_t positionIn(const std::vector<std::string>& order, const std::string& entry) {
    const auto at = std::find(order.begin(), order.end(), entry);
    EXPECT_NE(at, order.end()) << entry;
    return static_cast<std::size_t>(at - order.begin());
}

ElementQuery byOverviewIdentifierPrefix(std::string prefix) {
    // The prefix is captured by value, since the query's predicate runs after this function has
    // returned.
    return {"identifier starting with " + prefix,
            [prefix](const Element& e) { return e.accessibilityIdentifier.starts_with(prefix); }};
}

/// Anna's time deposit "TD1": a row that opens a screen of its own.
TimeDeposit annasTimeDeposit() {
    TimeDeposit deposit;
    deposit.id = "TD1";
    // The same owner id as the fixture's accounts A1 and A2, which ties the deposit to Anna rather
    // than to an owner of its own.
    deposit.accountOwnerId = "o1";
    deposit.accountOwnerName = "Anna Muster";
    deposit.group = Account::Group{1, "Deposits", 5, false};
    deposit.amount = Amount(Decimal(25000), "CHF");
    deposit.amountContractCurrency = deposit.amount;
    deposit.contractNo = "TD-1";
    return deposit;
}

// Each test gets its own fake API, scheduler and view model, while AppCore is shared by the whole
// process. SetUp prepares a logged-in user and a default answer; a test adjusts that answer before
// it hosts screen(), then calls settle() before looking at the tree.
class AssetsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        processApi();
        fixtures::useDesignFonts();
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // The answer is an optional that must hold a value before its parts are set through the
        // arrow; a test that empties it has to fill it again first.
        api->combinedAssets = CombinedAssetsResponse{};
        // Anna's two visible accounts are split by Beat's on purpose: the answer's order is A1,
        // B1, A2, while the screen must show A1, A2, B1. H1 lacks statement rights and covers the
        // row that must stay out.
        api->combinedAssets->accountsResponse = makeAccountsResponse({
            {.id = "A1", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Private"},
            {.id = "B1", .ownerId = "o2", .ownerName = "Beat Beispiel", .groupName = "Savings"},
            {.id = "A2", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Retirement"},
            {.id = "H1",
             .ownerId = "o1",
             .ownerName = "Anna Muster",
             .groupName = "Hidden",
             .viewAccountStatement = false},
        });
    }
    void TearDown() override {
        // Both values live in the shared AppCore and would leak into the next test of the process
        // if they were left set.
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        AppCore::shared().financialOverviewType = std::nullopt;
    }

    /// The accounts answer of `accounts`, main owner "o1"; pillar 3a for the ids in `pillar3a`.
    static AccountsResponse answerOf(const std::vector<AccountFields>& accounts,
                                     const std::vector<std::string>& pillar3a) {
        std::string list;
        for (const auto& fields : accounts) {
            const bool isPillar3a = std::find(pillar3a.begin(), pillar3a.end(), fields.id) != pillar3a.end();
            // The comma goes before each entry but the first, so two accounts give "x,y" and an
            // empty list gives a valid empty JSON array.
            list += (list.empty() ? "" : ",") + accountJSONWithPillar3a(accountJSON(fields), isPillar3a);
        }
        return JSONDecoder::shared().decode<AccountsResponse>(
            R"({"mainAccountOwner": "Anna Muster", "mainAccountOwnerId": "o1", "accounts": [)" + list + "]}");
    }

    AnyView screen() {
        // The view model is made when the view calls the factory, so the member viewModel is null
        // until a screen has been hosted. A second screen() replaces it, and it then belongs to
        // the newest host. The factory captures the fixture, which must outlive the view.
        return NavigationStack(AnyView(AssetsView{
                                   .makeViewModel =
                                       [this] {
                                           AssetsViewModel::Dependencies dependencies;
                                           dependencies.accountsService = api;
                                           // Copies the shared pointer into the lambda, so this
                                           // service factory keeps the fake alive without going
                                           // through the fixture.
                                           dependencies.combinedAssetsService = [api = api] { return api; };
                                           dependencies.scheduler = scheduler;
                                           // Answers at once with empty cards, so the load never
                                           // waits for them. Just cannot fail, hence the failure
                                           // type is set to fit the dependency's signature.
                                           dependencies.cards = [](bool) {
                                               return Just(AssetsViewModel::Cards{}).setFailureType<Error>();
                                           };
                                           viewModel =
                                               std::make_shared<AssetsViewModel>(std::move(dependencies));
                                           return viewModel;
                                       }}))
            .environmentObject(AppCore::sharedPointer())
            .environmentObject(AppCore::shared().navigationModel);
    }
    /// Anna's time deposit in the combined answer.
    void answerOneTimeDeposit() {
        // Needs the answer filled by SetUp, and must run before the screen is hosted for the first
        // load to bring the deposit.
        api->combinedAssets->timeDepositsResponse =
            TimeDepositsResponse{std::nullopt, std::vector<TimeDeposit>{annasTimeDeposit()}};
    }
    void settle(TestHost& host) {
        // Work on the scheduler can leave work for the host and the other way round, so the two
        // take turns. Five rounds are a fixed limit: a longer chain of such steps would not be
        // finished when this returns.
        for (int i = 0; i < 5; ++i) {
            scheduler->advance();
            host.runUntilIdle();
        }
    }

    std::shared_ptr<FakeAccountsApi> api = std::make_shared<FakeAccountsApi>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<AssetsViewModel> viewModel;
};

TEST_F(AssetsViewTest, ALoggedInUserSeesTheAccountsByOwner) {
    TestHost host(screen());
    settle(host);
    ASSERT_EQ(api->getCombinedAssetsCalls.size(), 1u);
    // The second part of a recorded call is the flag that tells a first load, false here, from a
    // retry, where it is true.
    EXPECT_FALSE(api->getCombinedAssetsCalls[0].second);

    for (const char* row : {"assets_account_A1", "assets_account_A2", "assets_account_B1"})
        EXPECT_TRUE(host.exists(byIdentifier(row))) << row;
    EXPECT_FALSE(host.exists(byIdentifier("assets_account_H1"))) << "no statement rights, no row";
    EXPECT_TRUE(host.exists(byText("Anna Muster"))) << "two owners: each section has its header";
    EXPECT_TRUE(host.exists(byText("Beat Beispiel")));
    const auto order = overviewOutline(host);
    EXPECT_LT(positionIn(order, "Anna Muster"), positionIn(order, "Beat Beispiel"))
        << "owners in the order of their first account";
    // If the sections followed the plain answer order A1, B1, A2, this row would come after Beat's
    // header.
    EXPECT_LT(positionIn(order, "assets_account_A2"), positionIn(order, "Beat Beispiel"))
        << "Anna's accounts stay together";
}

TEST_F(AssetsViewTest, OneOwnerNeedsNoHeaderAndNothingLoadsBeforeTheLogin) {
    api->combinedAssets->accountsResponse = makeAccountsResponse({{.id = "A1", .ownerName = "Anna Muster"}});
    {
        // The inner scope destroys this host before the login state changes, so the first screen
        // cannot react to the logout and add a call to the count below.
        TestHost host(screen());
        settle(host);
        EXPECT_TRUE(host.exists(byIdentifier("assets_account_A1")));
        EXPECT_FALSE(host.exists(byText("Anna Muster")));
    }
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    // Drops the call recorded by the first screen; otherwise the check for no calls would fail on
    // it.
    api->resetCalls();
    TestHost host(screen());
    settle(host);
    EXPECT_TRUE(api->getCombinedAssetsCalls.empty());
}

TEST_F(AssetsViewTest, AFailedLoadShowsTheErrorScreenAndTheRetryLoadsAgain) {
    // An answer without a value makes the fake's load fail.
    api->combinedAssets = std::nullopt;
    TestHost host(screen());
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("assets_error")));
    EXPECT_FALSE(host.exists(byIdentifier("assets_list")));

    api->combinedAssets = CombinedAssetsResponse{};
    api->combinedAssets->accountsResponse = makeAccountsResponse({{.id = "A1"}});
    host.find(byText(L10n::offline_error_retry_button_text())).tap();
    settle(host);
    // The failed attempt counts as well: index 0 is the first load, index 1 the retry. The ASSERT
    // stops the test before it could read past the end of the calls.
    ASSERT_EQ(api->getCombinedAssetsCalls.size(), 2u);
    EXPECT_TRUE(api->getCombinedAssetsCalls[1].second) << "the retry bypasses cached answers";
    EXPECT_TRUE(host.exists(byIdentifier("assets_account_A1")));
    EXPECT_FALSE(host.exists(byIdentifier("assets_error")));
}

TEST_F(AssetsViewTest, ATimeDepositSummaryOpensItsDepositsDetails) {
    answerOneTimeDeposit();
    TestHost host(screen());
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("assets_account_TD1")));
    host.find(byIdentifier("assets_account_TD1")).tap();
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("time_deposit_details_list")));
    // The deposit's row has the same identifier prefix as account rows, so this checks that the
    // tap was not handled as one on an account.
    EXPECT_FALSE(host.exists(byIdentifier("account_details_screen")));
}

TEST_F(AssetsViewTest, ARowTappedAsABannerComesAboveItStillOpens) {
    answerOneTimeDeposit();
    TestHost host(screen());
    settle(host);
    // The row is looked up before the banner appears and this very handle is tapped later. A fresh
    // lookup before the tap would hide a row that had lost its identity.
    const auto row = host.find(byIdentifier("assets_account_TD1"));
    const auto before = row.id();

    // The banner comes between the user's look and the tap.
    viewModel->showMultiBankingAccountsError = true;
    settle(host);
    // An ASSERT, because without the banner on screen the rest would pass without testing
    // anything.
    ASSERT_TRUE(host.exists(byText(L10n::multi_banking_accounts_not_loaded())));
    // The identity must survive the row moving down; an id derived from its position would change
    // here.
    EXPECT_EQ(host.find(byIdentifier("assets_account_TD1")).id(), before);
    row.tap();
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("time_deposit_details_list")));
}

TEST_F(AssetsViewTest, ThePillar3aBlockStandsOnceWithTheMainOwner) {
    // Both owners have a pillar 3a account, P3 and B3. The expected order is A1, the block, Beat's
    // header, with B3 as an ordinary row.
    api->combinedAssets->accountsResponse = answerOf({{.id = "P3", .ownerId = "o1"},
                                                      {.id = "A1", .ownerId = "o1"},
                                                      {.id = "B3", .ownerId = "o2", .ownerName = "Beat"}},
                                                     {"P3", "B3"});
    TestHost host(screen());
    settle(host);
    EXPECT_FALSE(host.exists(byIdentifier("assets_account_P3")))
        << "the main owner's pillar 3a is in its own block";
    EXPECT_TRUE(host.exists(byIdentifier("assets_account_B3")))
        << "another owner's pillar 3a stays in the list";
    const auto order = overviewOutline(host);
    // The block is in the main owner's section, between her accounts and the next owner.
    EXPECT_EQ(std::count(order.begin(), order.end(), "pillar3a_section"), 1);
    EXPECT_LT(positionIn(order, "assets_account_A1"), positionIn(order, "pillar3a_section"));
    EXPECT_LT(positionIn(order, "pillar3a_section"), positionIn(order, "Beat"));

    // A main owner with nothing but pillar 3a still sees it.
    api->combinedAssets->accountsResponse =
        answerOf({{.id = "P3", .ownerId = "o1"}, {.id = "B1", .ownerId = "o2", .ownerName = "Beat"}}, {"P3"});
    // The new answer is read by a new screen with its own load; the first host keeps showing what
    // it loaded.
    TestHost alone(screen());
    settle(alone);
    EXPECT_FALSE(alone.exists(byIdentifier("assets_account_P3")));
    EXPECT_TRUE(alone.exists(byIdentifier("assets_account_B1")));
    // With P3 taken out of the list, the main owner has no rows left, so her section must be kept
    // for the block alone.
    EXPECT_TRUE(alone.exists(byIdentifier("pillar3a_section")));
}

TEST_F(AssetsViewTest, OtherBanksAccountsOfNoOwnerHaveTheirOwnGroup) {
    // The full name of m1 is that of an owner in the default answer, while m2 matches none of them
    // and gives the group something to show.
    api->combinedAssets->multiBankingAccountsResponse =
        MultiBankingAccountsResponse{std::nullopt, std::vector{accountElsewhere("m1", "Anna Muster"),
                                                               accountElsewhere("m2", "Someone Else")}};
    TestHost host(screen());
    settle(host);
    ASSERT_TRUE(host.exists(byIdentifier("other_multi_banking_group")));
    EXPECT_TRUE(host.exists(byText(L10n::accounts_financial_overview_category_other())));

    // The response is present but its list is empty, which must remove the whole group, title
    // included.
    api->combinedAssets->multiBankingAccountsResponse =
        MultiBankingAccountsResponse{std::nullopt, std::vector<MultiBankingAccount>{}};
    TestHost none(screen());
    settle(none);
    EXPECT_FALSE(none.exists(byIdentifier("other_multi_banking_group")));
}

TEST_F(AssetsViewTest, MultiBankingWarningsShowWithoutBlockingTheList) {
    auto broken = accountElsewhere("m1", "Anna Muster");
    broken.brokenConnection = true;
    // Two separate causes are set up: the message in the answer gives the "not loaded" warning,
    // the account's broken flag the "connection failed" one. Neither may bring up the warning
    // about duplicates.
    api->combinedAssets->multiBankingAccountsResponse = MultiBankingAccountsResponse{
        std::vector{SuccessfulAdditionalInfo{SuccessfulAdditionalInfoMessage{
            SuccessfulAdditionalInfoMessageType::multiBankingAccounts, std::nullopt, std::nullopt}}},
        std::vector{broken}};
    TestHost host(screen());
    settle(host);
    EXPECT_TRUE(host.exists(byText(L10n::multi_banking_accounts_not_loaded())));
    EXPECT_TRUE(host.exists(byText(L10n::multi_banking_connection_failed())));
    EXPECT_FALSE(host.exists(byText(L10n::multi_banking_duplicated_account())));
    EXPECT_FALSE(host.exists(byIdentifier("multi_banking_manage_connection"))) << "no page to manage them";
    EXPECT_TRUE(host.exists(byIdentifier("assets_account_A1")));
}

TEST_F(AssetsViewTest, TheMultiBankingPageIsOfferedOnlyWhenTheAppServesIt) {
    auto broken = accountElsewhere("m1", "Anna Muster");
    broken.brokenConnection = true;
    api->combinedAssets->multiBankingAccountsResponse =
        MultiBankingAccountsResponse{std::nullopt, std::vector{broken}};
    TestHost host(screen());
    settle(host);
    // The accepted action stands between two rejected ones, so on the same host the links must
    // appear and also go away again.
    for (const auto& [action, offered] :
         std::vector<std::pair<std::string, bool>>{{"https://elsewhere.example/multi-banking", false},
                                                   {"//accounts", true},
                                                   {"not a route", false}}) {
        SCOPED_TRACE(action);
        ContovistaConfigurationResponse configuration;
        configuration.multibanking =
            ContovistaConfigurationModule{std::nullopt, action, std::string("/icon.png")};
        // Set directly on the live view model, without a new load; running the host until idle is
        // enough for the view to follow.
        viewModel->availableConfigurations = configuration;
        host.runUntilIdle();
        EXPECT_EQ(host.exists(byIdentifier("multi_banking_manage_accounts")), offered);
        EXPECT_EQ(host.exists(byIdentifier("multi_banking_manage_connection")), offered);
    }
}

TEST_F(AssetsViewTest, CreditSectionsFollowTheirOwnersAndTheErrorNotes) {
    api->combinedAssets->singleCreditsResponse = SingleCreditsResponse{};
    // The customer id is matched with the owner id of the accounts, so this entry belongs to
    // Beat's section.
    api->combinedAssets->singleCreditsResponse->singleCredits = {SingleCreditsWrapper{.customerId = "o2"}};
    api->combinedAssets->creditLinesResponse = CreditLinesResponse{};
    // There are no credit lines here, just the error message. It names no customer, which is why
    // the section is expected with both owners.
    api->combinedAssets->creditLinesResponse->additionalInfo =
        std::vector{SuccessfulAdditionalInfo{SuccessfulAdditionalInfoMessage{
            SuccessfulAdditionalInfoMessageType::creditLines, std::nullopt, std::nullopt}}};
    TestHost host(screen());
    settle(host);
    EXPECT_TRUE(host.exists(byIdentifier("single_credits_section_o2")));
    EXPECT_FALSE(host.exists(byIdentifier("single_credits_section_o1"))) << "only Beat has single credits";
    EXPECT_TRUE(host.exists(byIdentifier("credit_lines_section_o1")))
        << "the credit lines' error shows with every owner";
    EXPECT_TRUE(host.exists(byIdentifier("credit_lines_section_o2")));

    // Set by hand after the load has finished, to get the loading state together with loaded data.
    // The credit line sections must go, while Beat's single credits stay.
    viewModel->assetsAreLoading = true;
    host.runUntilIdle();
    // Searches by prefix so that one check covers the sections of both owners.
    EXPECT_FALSE(host.exists(byOverviewIdentifierPrefix("credit_lines_section_")))
        << "none while the assets load";
    EXPECT_TRUE(host.exists(byIdentifier("single_credits_section_o2")));
}

TEST_F(AssetsViewTest, ACreditLineTappedAsTheOwnersAccountsChangeStillOpens) {
    struct Case {
        const char* name;
        std::function<void(AssetsViewModel&)> change; // between the user's look and the tap
    };
    const std::vector<Case> cases{
        {"a time deposit of the owner comes late",
         [](AssetsViewModel& model) {
             model.timeDepositsResponse = std::optional(std::vector<TimeDeposit>{annasTimeDeposit()});
         }},
        {"a reloaded answer brings another account of the owner",
         [](AssetsViewModel& model) {
             // Replaces the whole accounts answer: Anna's visible rows change from A1 and A2 to A1
             // and A3, while the owners and their order stay the same.
             model.accountsResponse = std::optional(makeAccountsResponse({
                 {.id = "A1", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Private"},
                 {.id = "B1", .ownerId = "o2", .ownerName = "Beat Beispiel", .groupName = "Savings"},
                 {.id = "A3", .ownerId = "o1", .ownerName = "Anna Muster", .groupName = "Private"},
             }));
         }},
    };
    // The changes touch the view model, not the fake's answer, so each case starts again from the
    // default accounts with a new screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api->combinedAssets->creditLinesResponse = CreditLinesResponse{};
        // A single credit line for a single owner, so the lookup by "credit_line_item" has one
        // possible match.
        api->combinedAssets->creditLinesResponse->creditLines = {
            CreditLinesWrapper{.customerId = "o1", .creditLines = {CreditLine{}}}};
        TestHost host(screen());
        settle(host);
        // The identifier is on the content of the row, while the tap is taken by an element around
        // it, so that ancestor is the one whose identity must last.
        const auto row = host.find(byIdentifier("credit_line_item")).interactiveAncestor();
        const auto before = row.id();

        // Hosting the screen in this round has replaced viewModel, so the change reaches the tree
        // that row was taken from.
        c.change(*viewModel);
        settle(host);
        EXPECT_EQ(host.find(byIdentifier("credit_line_item")).interactiveAncestor().id(), before);
        // Taps the handle from before the change. A tap that throws is recorded under the case's
        // name, and the loop still goes on to the next case.
        EXPECT_NO_THROW(row.tap()) << "the tap went nowhere";
        settle(host);
        EXPECT_TRUE(host.exists(byIdentifier("credit_line_positions")));
    }
}

} // namespace
} // namespace hvk::accountstest
