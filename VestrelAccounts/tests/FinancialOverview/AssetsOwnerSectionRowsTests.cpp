// The owner section's account rows: the debit-card test, the cards handed to the account
// details, the row's identity and the details screen made from what the section holds.
#include "FakeCard.h"
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionRows.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {
using Cards = AssetsOwnerSectionViewModel::Cards;

// Keeps the list order and one entry per card, so a comparison with plain strings also catches
// swapped or doubled cards.
std::vector<std::string> ids(const Cards& cards) {
    std::vector<std::string> result;
    for (const auto& c : cards)
        result.push_back(c->id());
    return result;
}

class AssetsOwnerSectionRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = processApi();
        MainQueue::shared().runUntilIdle(); // nothing left over from earlier tests
        // The queue is drained before this reset, because a leftover task that ran later would add
        // its requests to the calls counted here.
        api->resetCalls();
        api->accounts = makeAccountsResponse({{.id = "A"}});
        fixtures::useDesignFonts();
        section->contovistaAccounts = {ContovistaAccount{"A", std::nullopt, "//finance-manager/a"}};
        // The error flag stands beside a held link, so the tests also show that a reported error
        // does not keep the link of account A from reaching the details.
        section->contovistaAccountsHasError = true;
    }

    std::shared_ptr<FakeAccountsApi> api;
    std::shared_ptr<AssetsOwnerSectionViewModel> section = std::make_shared<AssetsOwnerSectionViewModel>();
    Account account = makeAccount({.id = "A"});
};

TEST_F(AssetsOwnerSectionRowsTest, DebitCardAccountIdsListActiveThenBlockedCardsOnePerCard) {
    // Account A stands behind cards 1, 3 and 5 and so appears three times: the ids are neither
    // merged nor sorted, and the blocked cards' C and A follow the active cards' A, B, A.
    section->activeNonBlockedNonCreditCards = {card("1", "A"), card("2", "B"), card("3", "A")};
    section->blockedNonCreditCards = {card("4", "C", true), card("5", "A", true)};
    EXPECT_EQ(section->debitCardAccountIds(), (std::vector<std::string>{"A", "B", "A", "C", "A"}));
}

// Puts one pair of card lists into the section per case and checks three readers of it together:
// hasDebitCard, the view model of the details and the drawn row. If the row's mark and the
// details' cards came from different rules, a case would fail.
TEST_F(AssetsOwnerSectionRowsTest, TheCardsOfTheDetailsFollowTheSectionsDebitCards) {
    struct Case {
        const char* name;
        Cards active;
        Cards blocked;
        bool hasDebitCard;
        std::vector<std::string> activeCards;
        std::vector<std::string> blockedCards;
    };
    // One blocked card is enough for the debit-card mark. In the last case a1 and b1 belong to
    // account A and b2 to B, so the details get a1 as active and b1 as blocked. Ids compare with
    // their case, so the cards of "a" give account "A" nothing.
    const Case cases[] = {
        {"only a blocked debit card", {}, {card("b1", "A", true)}, true, {}, {"b1"}},
        {"no card of the account (its credit card is not in the lists)", {card("x", "B")}, {}, false, {}, {}},
        {"two active debit cards and one of another account",
         {card("a1", "A"), card("o1", "B"), card("a2", "A")},
         {},
         true,
         {"a1", "a2"},
         {}},
        {"an account id that differs only in case", {card("c1", "a")}, {card("c2", "a", true)}, false, {}, {}},
        {"active and blocked", {card("a1", "A")}, {card("b1", "A", true), card("b2", "B", true)}, true, {"a1"}, {"b1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        section->activeNonBlockedNonCreditCards = c.active;
        section->blockedNonCreditCards = c.blocked;
        EXPECT_EQ(hasDebitCard(account, *section), c.hasDebitCard);
        const auto viewModel = overviewAccountDetailsViewModel(account, *section);
        EXPECT_EQ(ids(viewModel->activeCards.value()), c.activeCards);
        EXPECT_EQ(ids(viewModel->inactiveBlockedCards.value()), c.blockedCards);
        // A fatal check, because the next line dereferences the optional account; the links below
        // are guarded in the same way.
        ASSERT_TRUE(viewModel->account.value());
        EXPECT_EQ(viewModel->account.value()->id(), "A");
        ASSERT_TRUE(viewModel->contovistaAccounts.value());
        EXPECT_EQ(viewModel->contovistaAccounts.value()->size(), 1u);

        TestHost host(overviewAccountRow(account, section, false));
        EXPECT_EQ(host.exists(byIdentifier("assets_account_item_debit_card")), c.hasDebitCard);
    }
}

TEST_F(AssetsOwnerSectionRowsTest, CardsOfAnAccountKeepTheListOrderAndMatchExactly) {
    // "AB" begins with the wanted id and " A" holds it after a blank. Both stay out, so the match
    // works neither by prefix nor after trimming.
    const Cards cards{card("1", "A"), card("2", "AB"), card("3", "A"), card("4", " A")};
    EXPECT_EQ(ids(cardsOfAccount(cards, "A")), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(cardsOfAccount(cards, "").empty());
    EXPECT_TRUE(cardsOfAccount({}, "A").empty());
}

TEST_F(AssetsOwnerSectionRowsTest, TheIllustrationIsLeftOutOnlyWhenAskedTo) {
    for (const auto& [hideIcon, shown] : {std::pair{std::optional<bool>(), true}, std::pair{std::optional(false), true},
                                          std::pair{std::optional(true), false}}) {
        // An absent choice counts like false: the illustration goes away for an explicit true.
        TestHost host(overviewAccountRow(account, section, hideIcon));
        EXPECT_EQ(host.exists(byIdentifier("assets_account_item_illustration")), shown);
    }
}

TEST_F(AssetsOwnerSectionRowsTest, ARowStartsOverWhenBalanceOrCategoryChange) {
    // Each call draws the row in a new host, so equal ids come from what the row is made of and
    // not from a view that was kept between two calls.
    const auto identityOf = [&](const AccountFields& fields) {
        TestHost host(VStack({overviewAccountRow(makeAccount(fields), section, true)}));
        return host.find(byIdentifier("assets_account_item")).element().id;
    };
    const auto base = identityOf({.id = "A"});
    EXPECT_EQ(identityOf({.id = "A"}), base);
    EXPECT_NE(identityOf({.id = "A", .balance = R"({"value": 99, "currency": "CHF"})"}), base);
    EXPECT_NE(identityOf({.id = "A", .balance = R"({"value": 1250.5, "currency": "EUR"})"}), base);
    EXPECT_NE(identityOf({.id = "A", .balance = "null"}), base);
    EXPECT_NE(identityOf({.id = "A", .category = std::string("Holidays")}), base);
    EXPECT_NE(identityOf({.id = "A", .category = std::string("")}), base) << "an empty category is a category";
    // The owner's name and the account number are no part of the identity, so a row keeps its
    // state when just these change.
    EXPECT_EQ(identityOf({.id = "A", .ownerName = "Someone Else", .accountNumber = "1"}), base);
}

TEST_F(AssetsOwnerSectionRowsTest, TheDetailsShowTheHandedAccountWithoutLoadingTheList) {
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    section->activeNonBlockedNonCreditCards = {card("a1", "A")};
    {
        TestHost host(NavigationStack(overviewAccountDetails(account, section))
                          .environmentObject(AppCore::sharedPointer())
                          .environmentObject(AppCore::shared().navigationModel));
        // The screen's loads run on the main queue: let them run.
        for (int i = 0; i < 3; ++i) {
            // The queue and the host take turns, because work done by one can leave new work for
            // the other.
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
        EXPECT_TRUE(host.exists(byIdentifier("account_details_screen")));
        EXPECT_TRUE(host.exists(byText("Private accounts")));
        EXPECT_TRUE(api->getAccountsCalls.empty()) << "the account is already there";
        EXPECT_EQ(api->getContovistaAccountsCalls, 0) << "the links come from the section";
    }
    // The core is shared by the whole process, so the values set above would reach later tests.
    // The inner block has already ended the host, which therefore does not see the logged-out
    // state.
    AppCore::shared().financialOverviewType = std::nullopt;
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
}

TEST(OverviewLoadingRowTest, IsAProgressIndicatorBetweenTwoSpaces) {
    TestHost host(List({Section({overviewLoadingRow()})}));
    EXPECT_EQ(host.findAll(byKind(ElementKind::progressView)).size(), 1u);
}

} // namespace
} // namespace hvk::accountstest
