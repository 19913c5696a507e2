/*
 * Checks how lists of accounts are grouped, filtered, sorted and turned into a detail route. Tests
 * describe an account through a Fields value, which account() wraps in a FakeAccount behind a
 * shared pointer before the list goes to the operation under test. The ids() overloads then reduce
 * the result to id texts, so an expectation compares order and membership without looking at
 * pointers. The tests share no state, as they build their own accounts.
 */
#include "VestrelCore/Extensions/AccountListOperations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Stays an aggregate so that a test names just the members it needs, as in {.id_ = "1", .owner =
// "B"}, and leaves the rest at these defaults. Designated initializers must follow the declaration
// order, so reordering members breaks calls that set several of them.
struct Fields {
    std::string id_ = "0";
    std::string owner = "A";
    std::string number = "1";
    AccountType kind = AccountType::account;
    bool stockExchange = false;
    bool approval = false;
    // While this is empty, portfolio() returns nothing, which is the case that grouping by
    // portfolio has to skip.
    std::optional<std::string> portfolioId = std::nullopt;
};

struct FakeAccount final : AccountProtocol, Fields {
    // Must stay implicit: WorksOnPlainAccountValues fills a vector of FakeAccount from a braced
    // list of Fields, which an explicit constructor would not allow.
    FakeAccount(Fields fields) // NOLINT: built from its fields in the tables
        : Fields(std::move(fields)) {}

    std::string id() const override { return id_; }
    std::optional<Amount> balance() const override { return Amount(Decimal(0), "CHF"); }
    std::string groupName() const override { return "group"; }
    std::int64_t groupId() const override { return 1; }
    std::optional<std::string> category() const override { return std::nullopt; }
    // The same text serves as owner name and as owner id, so the grouping tests do not show which
    // of the two is the key.
    std::string accountOwnerName() const override { return owner; }
    std::string accountNumber() const override { return number; }
    std::optional<std::string> iban() const override { return std::nullopt; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return false; }
    bool canCreditAccountTransfer() const override { return false; }
    bool canDebitPayment() const override { return false; }
    bool stockExchangeAllowed() const override { return stockExchange; }
    // The hvk:: qualifier is needed here and in the next two methods. Without it the name would
    // resolve to the member itself, which takes no argument, and the call would not compile.
    bool isCustody() const override { return hvk::isCustody(kind); }
    bool isCustodyAccount() const override { return hvk::isCustodyAccount(kind); }
    bool isRetirementCustody() const override { return hvk::isRetirementCustody(kind); }
    std::string accountOwnerId() const override { return owner; }
    std::string illustration() const override { return "Illustrations/Assets/AccountPayment/48x48"; }
    std::string icon() const override { return "Icons/Assets/AccountPayment/Outlined-30"; }
    AccountType type() const override { return kind; }
    std::string typeVoiceOverText() const override { return ""; }
    std::string numberVoiceOverText() const override { return ""; }
    std::string displayCategory() const override { return "group"; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return approval; }
    std::optional<Portfolio> portfolio() const override {
        if (!portfolioId)
            return std::nullopt;
        // Built anew on each call, with nothing but the id filled in from the stored text.
        Portfolio p;
        p.id = *portfolioId;
        return p;
    }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    // Changes a copy, so the account it is called on keeps its own portfolio. Just the id of the
    // given portfolio is kept, and nullopt removes it.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>& p) const override {
        auto copy = std::make_shared<FakeAccount>(*this);
        copy->portfolioId = p ? std::optional<std::string>(p->id) : std::nullopt;
        return copy;
    }
};

using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;

std::shared_ptr<const AccountProtocol> account(Fields a) {
    return std::make_shared<FakeAccount>(std::move(a));
}

// Keeps the nesting, so a group that should not exist shows up as an extra inner list, even when
// it is empty.
std::vector<std::vector<std::string>> ids(const std::vector<Accounts>& groups) {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : groups) {
        out.emplace_back();
        for (const auto& a : group)
            out.back().push_back(a->id());
    }
    return out;
}

std::vector<std::string> ids(const Accounts& list) {
    std::vector<std::string> out;
    for (const auto& a : list)
        out.push_back(a->id());
    return out;
}

using Groups = std::vector<std::vector<std::string>>;

TEST(AccountGrouping, GroupsInOrderOfFirstAppearanceAndSkipsAccountsWithoutPortfolio) {
    // Owner B comes first in the input, so its group leads although A sorts before it, and account
    // 3 joins that group instead of opening a new one.
    const Accounts byOwner{account({.id_ = "1", .owner = "B"}), account({.id_ = "2", .owner = "A"}),
                           account({.id_ = "3", .owner = "B"}), account({.id_ = "4", .owner = "C"})};
    EXPECT_EQ(ids(groupedByOwner(byOwner)), (Groups{{"1", "3"}, {"2"}, {"4"}}));
    EXPECT_TRUE(groupedByOwner(Accounts{}).empty());

    // P1 holds accounts of two owners and C has accounts in two portfolios, so grouping by
    // portfolio gives {1, 4} and {3}, while grouping by owner gives {1} and {3, 4}.
    const Accounts byPortfolio{account({.id_ = "1", .owner = "A", .portfolioId = "P1"}),
                               account({.id_ = "2", .owner = "B"}),
                               account({.id_ = "3", .owner = "C", .portfolioId = "P2"}),
                               account({.id_ = "4", .owner = "C", .portfolioId = "P1"})};
    EXPECT_EQ(ids(groupedByPortfolio(byPortfolio)), (Groups{{"1", "4"}, {"3"}}));
    // Owner B has no account with a portfolio, so no group.
    EXPECT_EQ(ids(withPortfolioGroupedByOwner(byPortfolio)), (Groups{{"1"}, {"3", "4"}}));
    EXPECT_TRUE(groupedByPortfolio(Accounts{account({.id_ = "1"}), account({.id_ = "2"})}).empty());
}

TEST(AccountGrouping, WorksOnPlainAccountValues) {
    // The accounts are stored by value here, which shows that grouping by owner does not depend on
    // shared pointers.
    const std::vector<FakeAccount> accounts{Fields{.id_ = "1", .owner = "X"},
                                            Fields{.id_ = "2", .owner = "X"}};
    auto groups = groupedByOwner(accounts);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 2u);
}

TEST(TradableCustodyAccounts, FiltersByCustodyStockExchangeAndAllowedKinds) {
    // The last two accounts each miss one condition: "noTrading" is custody without stock
    // exchange, "plain" is the reverse. Both must be absent whatever kinds are allowed.
    const Accounts accounts{
        account({.id_ = "custody", .kind = AccountType::custodyAccount, .stockExchange = true}),
        account({.id_ = "retirement", .kind = AccountType::retirementCustodyAccount, .stockExchange = true}),
        account({.id_ = "noTrading", .kind = AccountType::custodyAccount, .stockExchange = false}),
        account({.id_ = "plain", .kind = AccountType::account, .stockExchange = true}),
    };
    struct Case {
        std::optional<std::vector<AccountType>> allowed;
        std::vector<std::string> expected;
    };
    // No list and an empty list both mean no restriction on the kind. The last row allows the
    // plain kind, yet nothing comes back, because the list of kinds narrows the custody filter and
    // does not replace it.
    const Case cases[] = {
        {std::nullopt, {"custody", "retirement"}},
        {std::vector<AccountType>{}, {"custody", "retirement"}},
        {std::vector{AccountType::retirementCustodyAccount}, {"retirement"}},
        {std::vector{AccountType::account}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(tradableCustodyAccounts(accounts, c.allowed)), c.expected);
}

TEST(PaymentApproval, TrueWhenAnyAccountIsEligible) {
    EXPECT_FALSE(containsPaymentApprovalAccount(Accounts{}));
    EXPECT_FALSE(containsPaymentApprovalAccount(Accounts{account({.id_ = "1"})}));
    // The eligible account comes second, so looking at the first one alone would not be enough.
    EXPECT_TRUE(containsPaymentApprovalAccount(Accounts{account({.id_ = "1"}), account({.approval = true})}));
}

TEST(SortedByAccountNumber, ComparesDigitTextsAndKeepsTiesInInputOrder) {
    // Separators are ignored, leaving "123456", "123455" and "9". These are compared as text and
    // not as numbers, which is why "9" comes last in ascending order.
    const Accounts accounts{account({.id_ = "a", .number = "12.345.6"}),
                            account({.id_ = "b", .number = "12 345 5"}),
                            account({.id_ = "c", .number = "9"})};
    EXPECT_EQ(ids(sortedByAccountNumber(accounts, SortingOrder::ascending)),
              (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(ids(sortedByAccountNumber(accounts, SortingOrder::descending)),
              (std::vector<std::string>{"c", "a", "b"}));

    // Equal digits (and numbers without any digit) must not make the order depend on the sort.
    Accounts ties;
    // Even ids get "x", which has no digits and counts as an empty text, and odd ids get "10".
    // Forty entries matter because many sort implementations use a stable insertion sort on short
    // ranges, which would hide an unstable sort.
    for (int i = 0; i < 40; ++i)
        ties.push_back(account({.id_ = std::to_string(i), .number = i % 2 ? "CH-10" : "x"}));
    auto sorted = sortedByAccountNumber(ties, SortingOrder::ascending);
    // Stops the test before the loop indexes past the end of a shorter result.
    ASSERT_EQ(sorted.size(), ties.size());
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(sorted[i]->id(), std::to_string(2 * i));          // "" first
        EXPECT_EQ(sorted[20 + i]->id(), std::to_string(2 * i + 1)); // then "10"
    }

    const Accounts single{account({.id_ = "only", .number = "z"})};
    EXPECT_EQ(ids(sortedByAccountNumber(single, SortingOrder::descending)), std::vector<std::string>{"only"});
}

TEST(DetailRoute, CarriesTheAccountIdAsQueryItem) {
    EXPECT_EQ(detailRoute(FakeAccount({.id_ = "42"})).absoluteString(), "//accounts/detail?accountId=42");
    auto escaped = detailRoute(FakeAccount({.id_ = "a&b c"}));
    // An unescaped "&" would end the accountId value after "a" and start a second query item. The
    // check rules out the raw text without fixing how the rest is escaped.
    EXPECT_EQ(escaped.absoluteString().find("a&b"), std::string::npos) << escaped.absoluteString();
}

} // namespace
} // namespace hvk
