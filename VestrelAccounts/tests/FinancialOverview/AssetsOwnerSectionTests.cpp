// The owner section: the configured account groups with their order, the combined payment and
// savings section, the account-number sort, the group titles and totals, what the section lists
// after the accounts, and the account rows with the details they open.
#include "FakeCard.h"
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSection.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/MainQueue.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest {
namespace {
using SectionCards = AssetsOwnerSectionViewModel::Cards;
using SectionInputs = AssetsOwnerSectionViewModel::Inputs;

// Overloaded with the account version below, so cards and accounts can both be compared as plain
// id lists that keep their order.
std::vector<std::string> idsOf(const SectionCards& cards) {
    std::vector<std::string> result;
    for (const auto& c : cards)
        result.push_back(c->id());
    return result;
}

std::vector<std::string> idsOf(const std::vector<Account>& accounts) {
    std::vector<std::string> result;
    for (const auto& a : accounts)
        result.push_back(a.id());
    return result;
}

// Group ids as a bank configures them: payment 10, savings 20, investment 30, other 90.
AccountGroupIds demoGroupIds() {
    AccountGroupIds groups;
    groups.payment = 10;
    groups.savings = 20;
    groups.investment = 30;
    groups.other = 90;
    return groups;
}

// Holds the account values that grouping, sorting and totals depend on. The defaults describe an
// included payment account with 100 CHF, so a test names just the fields that matter to it.
struct GroupedAccountFields {
    std::string id;
    std::int64_t groupId = 10;
    std::int64_t sortOrder = 1;
    std::string accountNumber = "1";
    std::optional<Amount> inContractCurrency = Amount(Decimal(100), "CHF");
    // Belongs to the account's group data, yet the totals read it per account: one member of a
    // group can be left out while the others count.
    bool excludeFromTotal = false;
    std::string groupName = "Group";
    AccountType type = AccountType::account;
};

Account groupedAccount(const GroupedAccountFields& a) {
    Account::Permissions permissions;
    permissions.viewAccountStatement = true;
    // The constructor takes its values by position, so their order must be kept. The
    // contract-currency amount is passed twice in a row, which gives the account the same balance
    // in both places.
    return Account(a.id, a.accountNumber, std::nullopt, std::nullopt, a.type,
                   Account::Group{a.groupId, a.groupName, a.sortOrder, a.excludeFromTotal}, "owner-1",
                   "Anna Muster", a.inContractCurrency, a.inContractCurrency, std::nullopt, permissions,
                   std::nullopt, false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
}

std::shared_ptr<AssetsOwnerSectionViewModel> ownerSectionOf(std::vector<Account> accounts,
                                                            SectionInputs inputs = {}) {
    // Replaces whatever accounts the inputs carried; the other inputs, such as the cards, pass
    // through unchanged.
    inputs.accounts = std::move(accounts);
    return std::make_shared<AssetsOwnerSectionViewModel>(std::move(inputs), demoGroupIds());
}

// Keeps both levels of order, so one comparison checks the order of the groups and that of the
// accounts inside them.
std::vector<std::vector<std::string>> groupedIds(const std::vector<std::vector<Account>>& groups) {
    std::vector<std::vector<std::string>> result;
    for (const auto& group : groups)
        result.push_back(idsOf(group));
    return result;
}

TEST(AssetsOwnerSectionGroups, AccountsFallIntoConfiguredGroupsOrderedBySortOrder) {
    // The result runs by sort order: other with 1, payment with 2, investment with 3. The unknown
    // account's own 0 does not count, and inside a group the accounts stay in the order given, so
    // "unknown" precedes "other" and "inv" precedes "inv2".
    const auto section = ownerSectionOf({
        groupedAccount({.id = "inv", .groupId = 30, .sortOrder = 3}),
        groupedAccount({.id = "unknown", .groupId = 77, .sortOrder = 0}),
        groupedAccount({.id = "pay", .groupId = 10, .sortOrder = 2}),
        groupedAccount({.id = "other", .groupId = 90, .sortOrder = 1}),
        groupedAccount({.id = "inv2", .groupId = 30, .sortOrder = 3}),
    });
    // The unknown group joins "other", which takes the sort order of its configured account.
    EXPECT_EQ(groupedIds(section->accountGroups()),
              (std::vector<std::vector<std::string>>{{"unknown", "other"}, {"pay"}, {"inv", "inv2"}}));
    // The title follows the configured kind first: group 77 is unknown and group 90 is the other
    // group, so both get the localized text and the name "Misc" is passed over. Group 30 shows its
    // own name.
    EXPECT_EQ(section->groupTitle(groupedAccount({.id = "x", .groupId = 77})),
              L10n::accounts_financial_overview_category_other());
    EXPECT_EQ(section->groupTitle(groupedAccount({.id = "x", .groupId = 90, .groupName = "Misc"})),
              L10n::accounts_financial_overview_category_other());
    EXPECT_EQ(section->groupTitle(groupedAccount({.id = "x", .groupId = 30, .groupName = "Custody"})),
              "Custody");

    // No account here has the configured other id 90, so that group has no sort order to take. The
    // unknown account's 0 would have put it before the investment group's 5 if it counted.
    const auto onlyUnknown = ownerSectionOf({groupedAccount({.id = "u", .groupId = 77, .sortOrder = 0}),
                                             groupedAccount({.id = "inv", .groupId = 30, .sortOrder = 5})});
    EXPECT_EQ(groupedIds(onlyUnknown->accountGroups()),
              (std::vector<std::vector<std::string>>{{"inv"}, {"u"}}))
        << "a group without a configured account sorts last";
}

// Payment and savings are counted together, and the limit lies between four and five: two and two
// still share a section, three and two do not, and none at all gives no shared section either.
TEST(AssetsOwnerSectionGroups, OneToFourPaymentAndSavingsAccountsShareOneSection) {
    struct Case {
        const char* name;
        int payment;
        int savings;
        bool combined;
    };
    for (const auto& c : {Case{"one payment account", 1, 0, true}, Case{"two and two", 2, 2, true},
                          Case{"three and two", 3, 2, false}, Case{"none", 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        // One investment account is present in each case, so the separate groups are not empty
        // even when payment and savings are combined or missing.
        std::vector<Account> accounts{groupedAccount({.id = "inv", .groupId = 30, .sortOrder = 3})};
        for (int i = 0; i < c.payment; ++i)
            accounts.push_back(
                groupedAccount({.id = "p" + std::to_string(i), .groupId = 10, .sortOrder = 2}));
        for (int i = 0; i < c.savings; ++i)
            accounts.push_back(
                groupedAccount({.id = "s" + std::to_string(i), .groupId = 20, .sortOrder = 1}));
        const auto section = ownerSectionOf(accounts);
        EXPECT_EQ(section->combinesPaymentAndSavings(), c.combined);
        // The combined list holds the payment and savings accounts whether or not they share a
        // section; combinesPaymentAndSavings alone tells which display applies.
        EXPECT_EQ(section->combinedAccounts().size(), static_cast<std::size_t>(c.payment + c.savings));
        const auto separate = section->separateAccountGroups();
        // When combined, just the investment group is left. Otherwise each non-empty kind adds a
        // group: three and two give 1 + 1 + 1 = 3, and none gives 1.
        EXPECT_EQ(separate.size(), c.combined ? 1u : 1u + (c.payment > 0) + (c.savings > 0));
        if (!c.combined && c.payment > 0)
            EXPECT_EQ(separate.front().front().group().id, 20) << "savings (sort order 1) before payment";
    }
}

TEST(AssetsOwnerSectionGroups, AccountNumbersSortByTheirDigitsAsText) {
    // The digits are "129" and "1210". Compared as text they differ at the third character, where
    // 1 comes before 9, so 12-10 precedes 12-9; compared as numbers the order would be the
    // reverse.
    const auto section = ownerSectionOf({
        groupedAccount({.id = "12-9", .groupId = 10, .sortOrder = 2, .accountNumber = "12-9"}),
        groupedAccount({.id = "12-10", .groupId = 10, .sortOrder = 2, .accountNumber = "12-10"}),
        groupedAccount({.id = "sav", .groupId = 20, .sortOrder = 1, .accountNumber = "0"}),
    });
    EXPECT_EQ(idsOf(section->combinedAccounts()), (std::vector<std::string>{"sav", "12-10", "12-9"}));

    // The digits are "9", "10" and "2", which sort as text to "10", "2", "9". That gives a, c, b,
    // although the accounts were handed over as b, a, c.
    const auto separate =
        ownerSectionOf({groupedAccount({.id = "b", .groupId = 30, .accountNumber = "C.9"}),
                        groupedAccount({.id = "a", .groupId = 30, .accountNumber = "A 10"}),
                        groupedAccount({.id = "c", .groupId = 30, .accountNumber = "B-2"})});
    EXPECT_EQ(groupedIds(separate->separateAccountGroups()),
              (std::vector<std::vector<std::string>>{{"a", "c", "b"}}));
    // Drops letters, the hyphen, the point and the blank, and joins the remaining digits in their
    // order.
    EXPECT_EQ(accountNumberDigits("CH-12.3 4x"), "1234");
}

TEST(AssetsOwnerSectionGroups, WithoutConfigurationEveryAccountIsOther) {
    SectionInputs inputs;
    inputs.accounts = {groupedAccount({.id = "a", .groupId = 10}),
                       groupedAccount({.id = "b", .groupId = 20})};
    // Built directly, because ownerSectionOf would put in the demo group ids.
    const AssetsOwnerSectionViewModel section(inputs, AccountGroupIds{});
    // An unconfigured kind answers with -1. Groups 10 and 20 then match no kind, so both accounts
    // end up in one group under the localized other title, and nothing is combined.
    EXPECT_EQ(section.configuredId(Account::Group::Kind::payment), -1);
    EXPECT_FALSE(section.combinesPaymentAndSavings());
    EXPECT_EQ(groupedIds(section.accountGroups()), (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(section.groupTitle(section.accounts.front()),
              L10n::accounts_financial_overview_category_other());
}

TEST(AssetsOwnerSectionTotals, TheTotalCountsIncludedAccountsInOneCurrency) {
    // An optional amount comes back: no value means that the group has no total to show, which is
    // different from a total of zero.
    const auto total = [](std::vector<Account> accounts) { return AssetsOwnerSection::groupTotal(accounts); };
    const Amount chf100(Decimal(100), "CHF");
    // 100 + 20.55 = 120.55. The fraction is parsed from text, so the expected sum is an exact
    // decimal and not a rounded floating-point value.
    EXPECT_EQ(total({groupedAccount({.id = "a"}),
                     groupedAccount(
                         {.id = "b", .inContractCurrency = Amount(Decimal::parse("20.55").value(), "CHF")})}),
              Amount(Decimal::parse("120.55").value(), "CHF"));
    EXPECT_EQ(total({groupedAccount({.id = "a"}), groupedAccount({.id = "b", .excludeFromTotal = true})}),
              chf100);
    EXPECT_EQ(
        total({groupedAccount({.id = "a"}), groupedAccount({.id = "b", .inContractCurrency = std::nullopt})}),
        chf100)
        << "a missing balance adds nothing";
    // The first included account sets the currency, so a missing balance there leaves no total at
    // all, even though the second account has 100 CHF. In the case above the gap came second and
    // merely added nothing.
    EXPECT_FALSE(
        total({groupedAccount({.id = "a", .inContractCurrency = std::nullopt}), groupedAccount({.id = "b"})}))
        << "the first account has no balance";
    EXPECT_FALSE(total({}));
    // Mixed currencies give no total instead of a partial one: neither 100 nor 105 would be right
    // for 100 CHF and 5 EUR.
    EXPECT_FALSE(total({groupedAccount({.id = "a"}),
                        groupedAccount({.id = "b", .inContractCurrency = Amount(Decimal(5), "EUR")})}))
        << "francs and euros do not add up";
    // Exclusion is applied before the currency is chosen. If it came later, the euros of the first
    // account would clash with the francs of the second and the total would be missing.
    EXPECT_EQ(
        total({groupedAccount(
                   {.id = "a", .inContractCurrency = Amount(Decimal(7), "EUR"), .excludeFromTotal = true}),
               groupedAccount({.id = "b"})}),
        chf100)
        << "an excluded first account sets no currency";
}

class AssetsOwnerSectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = processApi();
        MainQueue::shared().runUntilIdle(); // nothing left over from earlier tests
        api->resetCalls();
        api->accounts = makeAccountsResponse({{.id = "A"}});
        fixtures::useDesignFonts();
        inputs.contovistaAccounts =
            std::vector<ContovistaAccount>{ContovistaAccount{"A", std::nullopt, "//finance-manager/a"}};
        inputs.contovistaAccountsHasError = true;
    }
    // Runs even when a fatal assertion ends a test early, so the overview type set by one test
    // does not reach the next.
    void TearDown() override { AppCore::shared().financialOverviewType = std::nullopt; }

    std::shared_ptr<AssetsOwnerSectionViewModel> section() {
        // The model gets its own copy of the inputs as they are at the call. A test must therefore
        // change the inputs first and ask for the section afterwards.
        auto copy = inputs;
        copy.accounts = {account};
        return std::make_shared<AssetsOwnerSectionViewModel>(std::move(copy), demoGroupIds());
    }
    // Draws the whole owner section, expanded. The pillar 3a, credit-line and single-credit parts
    // are plain texts, so the tests can find their place and identity without the real content.
    AnyView owner(std::vector<Account> accounts, std::optional<AnyView> pillar3a = std::nullopt) {
        auto copy = inputs;
        copy.accounts = std::move(accounts);
        return List({AnyView(AssetsOwnerSection{.pillar3aSection = std::move(pillar3a),
                                                .creditLinesSection = AnyView(Text("credit lines here")),
                                                .singleCreditsSection = AnyView(Text("single credits here")),
                                                .viewModel = std::make_shared<AssetsOwnerSectionViewModel>(
                                                    std::move(copy), demoGroupIds()),
                                                .isExpanded = true,
                                                .hideAccountPortfolioHeader = false})})
            .environmentObject(AppCore::sharedPointer());
    }

    std::shared_ptr<FakeAccountsApi> api;
    SectionInputs inputs;
    Account account = makeAccount({.id = "A"});
};

TEST_F(AssetsOwnerSectionViewTest, DebitCardAccountIdsListActiveThenBlockedCardsOnePerCard) {
    // The model takes its lists when it is built, so they are filled before section() is called.
    // The result keeps one id per card, active cards first: A, B, A and then C, A.
    inputs.activeNonBlockedNonCreditCards = {card("1", "A"), card("2", "B"), card("3", "A")};
    inputs.blockedNonCreditCards = {card("4", "C", true), card("5", "A", true)};
    EXPECT_EQ(section()->debitCardAccountIds(), (std::vector<std::string>{"A", "B", "A", "C", "A"}));
}

TEST_F(AssetsOwnerSectionViewTest, TheCardsOfTheDetailsFollowTheSectionsDebitCards) {
    struct Case {
        const char* name;
        SectionCards active;
        SectionCards blocked;
        bool hasDebitCard;
        std::vector<std::string> activeCards;
        std::vector<std::string> blockedCards;
    };
    // The cases cover each list alone, both together, cards of another account and an id that
    // differs in case. With a1 and a2 on account A and o1 on B, the details keep a1 and a2 in that
    // order.
    const Case cases[] = {
        {"only a blocked debit card", {}, {card("b1", "A", true)}, true, {}, {"b1"}},
        {"no card of the account (its credit card is not in the lists)", {card("x", "B")}, {}, false, {}, {}},
        {"two active debit cards and one of another account",
         {card("a1", "A"), card("o1", "B"), card("a2", "A")},
         {},
         true,
         {"a1", "a2"},
         {}},
        {"an account id that differs only in case",
         {card("c1", "a")},
         {card("c2", "a", true)},
         false,
         {},
         {}},
        {"active and blocked",
         {card("a1", "A")},
         {card("b1", "A", true), card("b2", "B", true)},
         true,
         {"a1"},
         {"b1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inputs.activeNonBlockedNonCreditCards = c.active;
        inputs.blockedNonCreditCards = c.blocked;
        // Made inside the loop, after the inputs were set, so the details and the row below read
        // the same lists.
        const auto model = section();
        const auto viewModel = AssetsOwnerSection::overviewAccountDetailsViewModel(account, *model);
        EXPECT_EQ(idsOf(viewModel->activeCards.value()), c.activeCards);
        EXPECT_EQ(idsOf(viewModel->inactiveBlockedCards.value()), c.blockedCards);
        ASSERT_TRUE(viewModel->account.value());
        EXPECT_EQ(viewModel->account.value()->id(), "A");
        ASSERT_TRUE(viewModel->contovistaAccounts.value());
        EXPECT_EQ(viewModel->contovistaAccounts.value()->size(), 1u);

        // The row must agree with the details: it shows the debit-card mark exactly in the cases
        // that hand over at least one card.
        TestHost host(AssetsOwnerSection::overviewAccountRow(account, *model, false));
        EXPECT_EQ(host.exists(byIdentifier("assets_account_item_debit_card")), c.hasDebitCard);
    }
}

TEST_F(AssetsOwnerSectionViewTest, TheIllustrationIsLeftOutOnlyWhenAskedTo) {
    for (const auto& [hideIcon, shown] :
         {std::pair{std::optional<bool>(), true}, std::pair{std::optional(false), true},
          std::pair{std::optional(true), false}}) {
        TestHost host(AssetsOwnerSection::overviewAccountRow(account, *section(), hideIcon));
        EXPECT_EQ(host.exists(byIdentifier("assets_account_item_illustration")), shown);
    }
}

TEST_F(AssetsOwnerSectionViewTest, ARowStartsOverWhenBalanceOrCategoryChange) {
    // One model serves all the rows, so a different identity can come from the account's fields
    // alone.
    const auto model = section();
    const auto identityOf = [&](const AccountFields& fields) {
        TestHost host(VStack({AssetsOwnerSection::overviewAccountRow(makeAccount(fields), *model, true)}));
        return host.find(byIdentifier("assets_account_item")).element().id;
    };
    // The reference row. A second row with the same fields must get the same id, otherwise the
    // differences checked below would prove nothing.
    const auto base = identityOf({.id = "A"});
    EXPECT_EQ(identityOf({.id = "A"}), base);
    EXPECT_NE(identityOf({.id = "A", .balance = R"({"value": 99, "currency": "CHF"})"}), base);
    EXPECT_NE(identityOf({.id = "A", .balance = R"({"value": 1250.5, "currency": "EUR"})"}), base);
    EXPECT_NE(identityOf({.id = "A", .balance = "null"}), base);
    EXPECT_NE(identityOf({.id = "A", .category = std::string("Holidays")}), base);
    EXPECT_NE(identityOf({.id = "A", .category = std::string("")}), base)
        << "an empty category is a category";
    EXPECT_EQ(identityOf({.id = "A", .ownerName = "Someone Else", .accountNumber = "1"}), base);
}

TEST_F(AssetsOwnerSectionViewTest, TheDetailsShowTheHandedAccountWithoutLoadingTheList) {
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    inputs.activeNonBlockedNonCreditCards = {card("a1", "A")};
    {
        // The details take the model as a shared pointer, whereas the row functions above take a
        // reference. The inner block ends the host before the login state is reset, so the open
        // screen does not react to it.
        TestHost host(NavigationStack(AssetsOwnerSection::overviewAccountDetails(account, section()))
                          .environmentObject(AppCore::sharedPointer())
                          .environmentObject(AppCore::shared().navigationModel));
        // The screen's loads run on the main queue: let them run.
        for (int i = 0; i < 3; ++i) {
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
        EXPECT_TRUE(host.exists(byIdentifier("account_details_screen")));
        EXPECT_TRUE(host.exists(byText("Private accounts")));
        EXPECT_TRUE(api->getAccountsCalls.empty()) << "the account is already there";
        EXPECT_EQ(api->getContovistaAccountsCalls, 0) << "the links come from the section";
    }
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
}

TEST_F(AssetsOwnerSectionViewTest, AGroupOfTwoOrMoreClosesWithItsTotal) {
    const auto model = section();
    // A single account already shows its amount in its own row, so the group gets no total row;
    // the second group has two accounts and gets one.
    TestHost one(
        List({Section({AssetsOwnerSection::groupRows({groupedAccount({.id = "a"})}, model, std::nullopt)})}));
    EXPECT_FALSE(one.exists(byIdentifier("group_total")));
    TestHost two(List({Section({AssetsOwnerSection::groupRows(
        {groupedAccount({.id = "a"}), groupedAccount({.id = "b"})}, model, std::nullopt)})}));
    EXPECT_TRUE(two.exists(byIdentifier("assets_account_a")));
    EXPECT_TRUE(two.exists(byIdentifier("assets_account_b")));
    ASSERT_TRUE(two.exists(byIdentifier("group_total")));
    EXPECT_TRUE(two.exists(byText(L10n::generic_total())));
}

TEST_F(AssetsOwnerSectionViewTest, TheContentFollowsTheFixedOrderAndCardsOnlyInTheAdvancedOverview) {
    auto credit = std::make_shared<FakeCard>();
    credit->cardId = "cc";
    credit->account = "pay";
    credit->credit = true;
    // The card belongs to "pay", one of the accounts drawn below, so its absence in the first loop
    // comes from the overview type and not from a foreign account.
    inputs.activeNonBlockedCreditCards = {credit};
    const std::vector<Account> accounts{groupedAccount({.id = "pay", .groupId = 10, .groupName = "Payment"}),
                                        groupedAccount({.id = "inv", .groupId = 30, .groupName = "Custody"})};
    // An unknown type is treated like the basic one: the credit-card heading stays away in both,
    // although the card is there.
    for (const auto type : {std::optional<ContractResponse::FinancialOverviewType>(),
                            std::optional(ContractResponse::FinancialOverviewType::basic)}) {
        AppCore::shared().financialOverviewType = type;
        TestHost host(owner(accounts));
        EXPECT_FALSE(
            host.exists(byText(uppercasedText(L10n::accounts_financial_overview_credit_cards_label()))));
    }
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    TestHost host(owner(accounts, AnyView(Text("pillar 3a here"))));
    std::vector<std::string> order;
    // Lists the expected texts from top to bottom. The group name "Custody" is looked up in
    // capitals because the heading shows it that way, while the three stand-alone parts keep their
    // spelling.
    for (const auto& text : {uppercasedText(L10n::accounts_financial_overview_accounts_label()),
                             std::string("CUSTODY"), std::string("pillar 3a here"),
                             uppercasedText(L10n::accounts_financial_overview_credit_cards_label()),
                             std::string("credit lines here"), std::string("single credits here")}) {
        ASSERT_TRUE(host.exists(byText(text))) << text;
        order.push_back(text);
    }
    std::vector<std::string> texts;
    // Collects the texts in the order in which the host returns them; the position in this list
    // serves as the place on the screen.
    for (const auto& element : host.findAll(byKind(ElementKind::text)))
        texts.push_back(element.text());
    std::size_t last = 0;
    for (const auto& text : order) {
        const auto at = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(at, texts.end()) << text;
        const auto index = static_cast<std::size_t>(at - texts.begin());
        // The index may not fall from one expected text to the next, so two parts that changed
        // places fail here. Other texts, such as account rows, may stand between them.
        EXPECT_GE(index, last) << text << " comes in its place";
        last = index;
    }
    EXPECT_TRUE(host.exists(byText("Anna Muster"))) << "the owner's name heads the section";

    // The credit card is still among the inputs, so this shows that the loading row takes the
    // place of the card part while cards load, even if some are already held.
    inputs.cardsAreLoading = true;
    TestHost loading(owner(accounts));
    EXPECT_TRUE(loading.exists(byIdentifier("owner_cards_loading")));
    EXPECT_FALSE(
        loading.exists(byText(uppercasedText(L10n::accounts_financial_overview_credit_cards_label()))));
}

TEST_F(AssetsOwnerSectionViewTest, PartsThatComeLateLeaveTheIdentityOfThoseAfterThem) {
    // A screen pushed from the credit lines stays open only while their identity stays.
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    const std::vector<Account> accounts{groupedAccount({.id = "pay", .groupId = 10, .groupName = "Payment"})};
    const auto creditLinesIdentity = [&](bool pillar3a, bool creditCard) {
        // The inputs outlive a call of this lambda, so the card of an earlier call must go before
        // the next combination is drawn.
        inputs.activeNonBlockedCreditCards.clear();
        if (creditCard) {
            auto credit = std::make_shared<FakeCard>();
            credit->cardId = "cc";
            credit->account = "pay";
            credit->credit = true;
            inputs.activeNonBlockedCreditCards = {credit};
        }
        TestHost host(owner(accounts, pillar3a ? std::optional(AnyView(Text("pillar 3a here"))) : std::nullopt));
        // Makes sure that the card part really came or stayed away; without this the comparison of
        // identities could pass with nothing changed.
        EXPECT_EQ(host.exists(byText(uppercasedText(L10n::accounts_financial_overview_credit_cards_label()))),
                  creditCard);
        return std::pair{host.find(byText("credit lines here")).element().id,
                         host.find(byText("single credits here")).element().id};
    };
    // The reference has neither optional part. The other three combinations add one or both in
    // front of the credit lines, and the ids must stay equal, so an absent part may not shift the
    // identity of what follows.
    const auto alone = creditLinesIdentity(false, false);
    EXPECT_EQ(creditLinesIdentity(true, false), alone) << "the pillar 3a part came";
    EXPECT_EQ(creditLinesIdentity(false, true), alone) << "the credit card came";
    EXPECT_EQ(creditLinesIdentity(true, true), alone);
}

TEST_F(AssetsOwnerSectionViewTest, TheOwnersHeaderCollapsesTheSectionUnlessItIsHidden) {
    const std::vector<Account> accounts{groupedAccount({.id = "pay", .groupId = 10})};
    TestHost host(owner(accounts));
    // The row must be there first, otherwise its absence after the tap would say nothing about
    // collapsing.
    ASSERT_TRUE(host.exists(byIdentifier("assets_account_pay")));
    host.find(byIdentifier("disclosure_header")).tap(Point{1, 1});
    // Lets the host take in the tap and redraw before the row is looked for again.
    host.runUntilIdle();
    EXPECT_FALSE(host.exists(byIdentifier("assets_account_pay")));

    auto copy = inputs;
    copy.accounts = accounts;
    // Without the header there is nothing to tap and no owner's name, but the accounts still show.
    // The optional parts are not given here, which the section accepts.
    TestHost hidden(List({AnyView(
        AssetsOwnerSection{.viewModel = std::make_shared<AssetsOwnerSectionViewModel>(copy, demoGroupIds()),
                           .isExpanded = true,
                           .hideAccountPortfolioHeader = true})}));
    EXPECT_FALSE(hidden.exists(byIdentifier("disclosure_header")));
    EXPECT_FALSE(hidden.exists(byText("Anna Muster")));
    EXPECT_TRUE(hidden.exists(byIdentifier("assets_account_pay")));
}

} // namespace
} // namespace hvk::accountstest
