/*
 * Checks the free functions that arrange a flat list of accounts into groups, tell whether it has
 * several owners, and look up an IBAN by account number. Small specs are turned into full
 * accounts, passed to the function under test, and the resulting groups are reduced to account ids
 * so that whole results compare at once. Grouping by account group also depends on the configured
 * group ids, so those tests hold an override while they run.
 */
#include "VestrelAccounts/Models/AccountList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Holds just the account fields these tests vary. Designated initializers have to follow the
// declaration order, so .groupId is written before .sortOrder, and moving a field here can break
// callers.
struct Spec {
    std::string id;
    std::string ownerId = "O1";
    std::string ownerName = "Anna";
    std::int64_t groupId = 1;
    std::int64_t sortOrder = 0;
    std::string number = "";
    std::optional<std::string> iban = std::nullopt;
};

Account make(const Spec& s) {
    // An empty number is replaced by one made from the id, for example "n-1" for id "1", so
    // accounts stay distinct by number unless a test sets it.
    return Account(s.id, s.number.empty() ? "n-" + s.id : s.number, s.iban, std::nullopt,
                   AccountType::account,
                   Account::Group{s.groupId, "g" + std::to_string(s.groupId), s.sortOrder, false}, s.ownerId,
                   s.ownerName, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, false,
                   std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
}

using Groups = std::vector<std::vector<std::string>>;

// Keeps the order of the groups and of the accounts inside each group, so the comparisons check
// both orders and not just membership.
Groups ids(const std::vector<std::vector<Account>>& groups) {
    Groups out;
    for (const auto& group : groups) {
        out.emplace_back();
        for (const auto& account : group)
            out.back().push_back(account.id());
    }
    return out;
}

TEST(AccountList, GroupsByOwnerAndByIdInOrderOfFirstAppearance) {
    const std::vector<Account> accounts = {
        make({.id = "1", .ownerId = "B"}), make({.id = "2", .ownerId = "A"}),
        make({.id = "3", .ownerId = "B"}), make({.id = "1", .ownerId = "C"})};
    // The owners first appear as B, A, C, so B leads although A sorts before it. The two accounts
    // with id "1" belong to B and C and therefore land in different groups.
    EXPECT_EQ(ids(groupedByAccountOwnerId(accounts)), (Groups{{"1", "3"}, {"2"}, {"1"}}));
    // Here the same two accounts share a group, whoever owns them.
    EXPECT_EQ(ids(groupedByAccountId(accounts)), (Groups{{"1", "1"}, {"2"}, {"3"}}));
    EXPECT_TRUE(groupedByAccountOwnerId({}).empty());
}

TEST(AccountList, GroupsByConfiguredGroupOrderedBySortOrder) {
    AccountGroupIds configured;
    configured.payment = 1;
    configured.savings = 2;
    ConfiguredAccountGroupIdsOverride scope(configured);
    const std::vector<Account> accounts = {
        make({.id = "a", .groupId = 2, .sortOrder = 1}), make({.id = "b", .groupId = 7}),
        make({.id = "c", .groupId = 1, .sortOrder = 0}), make({.id = "d", .groupId = 2, .sortOrder = 1})};
    // Group 1 has sort order 0 and group 2 has 1, so c comes before a and d. Account b is in the
    // unconfigured group 7 and comes last even though its own sort order is 0.
    EXPECT_EQ(ids(groupedByAccountGroup(accounts)), (Groups{{"c"}, {"a", "d"}, {"b"}}));
}

TEST(AccountList, UnconfiguredGroupsJoinTheOtherGroupWhichTakesItsPlaceByItsConfiguredMembers) {
    AccountGroupIds configured;
    configured.payment = 1;
    configured.other = 9;
    ConfiguredAccountGroupIdsOverride scope(configured);
    const std::vector<Account> accounts = {
        make({.id = "x", .groupId = 55, .sortOrder = 0}), make({.id = "p", .groupId = 1, .sortOrder = 5}),
        make({.id = "o", .groupId = 9, .sortOrder = 2}), make({.id = "y", .groupId = 66, .sortOrder = 0})};
    // The other group (9) holds x, o and y; its order key is o's sort order, 2.
    EXPECT_EQ(ids(groupedByAccountGroup(accounts)), (Groups{{"x", "o", "y"}, {"p"}}));
}

TEST(AccountList, WithoutConfigurationEveryAccountIsInOneGroup) {
    ConfiguredAccountGroupIdsOverride scope(std::nullopt);
    // The sort orders 2, 0 and 9 differ on purpose: they place groups, not accounts, so the
    // members stay in input order.
    const std::vector<Account> accounts = {make({.id = "1", .groupId = 3, .sortOrder = 2}),
                                           make({.id = "2", .groupId = 1, .sortOrder = 0}),
                                           make({.id = "3", .groupId = -1, .sortOrder = 9})};
    // -1 stands for every kind, so group -1 is "configured" and gives the one group its order key.
    EXPECT_EQ(ids(groupedByAccountGroup(accounts)), (Groups{{"1", "2", "3"}}));
}

TEST(AccountList, MultipleOwnersCountsDistinctNames) {
    EXPECT_FALSE(hasMultipleOwners({}));
    // The owner ids differ but the name is the same, which counts as one owner.
    const std::vector<Account> sameName = {make({.id = "1", .ownerId = "O1", .ownerName = "Anna"}),
                                           make({.id = "2", .ownerId = "O2", .ownerName = "Anna"})};
    EXPECT_FALSE(hasMultipleOwners(sameName));
    // Both use the default owner id, and the names differ only in case, which is enough for two
    // owners.
    const std::vector<Account> two = {make({.id = "1", .ownerName = "Anna"}),
                                      make({.id = "2", .ownerName = "anna"})};
    EXPECT_TRUE(hasMultipleOwners(two));
}

TEST(AccountList, IbanOfTheFirstAccountWithThatNumber) {
    const std::vector<Account> accounts = {make({.id = "1", .number = "10", .iban = std::nullopt}),
                                           make({.id = "2", .number = "20", .iban = "CH20"}),
                                           make({.id = "3", .number = "20", .iban = "CH21"}),
                                           make({.id = "4", .number = "30", .iban = "CH30"})};
    EXPECT_EQ(iban(accounts, std::string("20")), "CH20");
    EXPECT_EQ(iban(accounts, std::string("30")), "CH30");
    EXPECT_EQ(iban(accounts, std::string("10")), std::nullopt); // the match has none
    EXPECT_EQ(iban(accounts, std::string("2")), std::nullopt);  // exact numbers only
    EXPECT_EQ(iban(accounts, std::nullopt), std::nullopt);
}

} // namespace
} // namespace hvk
