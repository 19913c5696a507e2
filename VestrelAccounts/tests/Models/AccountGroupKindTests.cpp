/*
 * Checks how a group kind is derived from the numeric group ids in the configuration, in both
 * directions: an id gives a kind, and a kind gives its raw value. The configuration is shared
 * state read at lookup time, so the tests install an override object first and keep it in scope
 * until their last expectation. The closing test installs none and reads the app's own
 * configuration.
 */
#include "VestrelAccounts/Models/Account.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace hvk {
namespace {

using Kind = Account::Group::Kind;

TEST(AccountGroupKind, KindsFollowTheConfiguredIds) {
    AccountGroupIds ids;
    ids.payment = 1;
    ids.savings = 2;
    ids.other = 9;
    ConfiguredAccountGroupIdsOverride scope(ids);

    EXPECT_EQ(Kind::fromRawValue(2).value().value(), Kind::savings);
    EXPECT_EQ(Kind::fromRawValue(1).value().value(), Kind::payment);
    EXPECT_EQ(Kind::fromRawValue(9).value().value(), Kind::other);
    EXPECT_FALSE(Kind::fromRawValue(5));
    // Unconfigured kinds stand for -1, which no group id yields.
    EXPECT_FALSE(Kind::fromRawValue(-1));
    EXPECT_EQ(Kind(Kind::pension).rawValue(), -1);
    EXPECT_EQ(Kind(Kind::savings).rawValue(), 2);
    // Kinds compare and hash by their raw values.
    EXPECT_TRUE(Kind(Kind::pension) == Kind(Kind::insurance));
    EXPECT_EQ(std::hash<Kind>{}(Kind::pension), std::hash<Kind>{}(Kind::insurance));
    EXPECT_FALSE(Kind(Kind::payment) == Kind(Kind::savings));
}

// Three kinds claim id 4 here, so the lookup has to settle on one: the first in case order, where
// investment comes before investment2 and other.
TEST(AccountGroupKind, AnIdConfiguredTwiceGivesTheEarlierKind) {
    AccountGroupIds ids;
    ids.investment = 4;
    ids.investment2 = 4;
    ids.other = 4;
    ConfiguredAccountGroupIdsOverride scope(ids);
    EXPECT_EQ(Kind::fromRawValue(4)->value(), Kind::investment);
    const Account::Group group{4, "Depots", 0, false};
    EXPECT_EQ(group.kind()->value(), Kind::investment);
}

TEST(AccountGroupKind, WithoutConfigurationNoIdYieldsAKind) {
    ConfiguredAccountGroupIdsOverride scope(std::nullopt);
    for (Kind kind : Kind::allCases())
        EXPECT_EQ(kind.rawValue(), -1) << kind.value();
    // The ids tried include -1, which is the raw value of every kind at this point, so a lookup
    // that merely compared raw values would find a kind and fail here.
    for (std::int64_t id : {-1, 0, 1, 2, 9})
        EXPECT_FALSE(Kind::fromRawValue(id)) << id;
}

TEST(AccountGroupKind, AllCasesInCaseOrderWithRawValuesFromTheConfiguration) {
    ConfiguredAccountGroupIdsOverride scope(AccountGroupIds{11, 12, 13, 14, 15, 16, 17, 18, 19});
    const Kind::Case order[] = {Kind::payment,    Kind::savings,     Kind::financing,
                                Kind::investment, Kind::investment2, Kind::pension,
                                Kind::insurance,  Kind::foreign,     Kind::other};
    const auto all = Kind::allCases();
    // Stops the test on a wrong count, because the loop below indexes the nine-element order array
    // with the same i.
    ASSERT_EQ(all.size(), 9u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].value(), order[i]);
        EXPECT_EQ(all[i].rawValue(), static_cast<std::int64_t>(11 + i));
        EXPECT_EQ(Kind::fromRawValue(static_cast<std::int64_t>(11 + i))->value(), order[i]);
    }
}

TEST(AccountGroupKind, TheAppsOwnConfigurationIsReadWhenNothingOverridesIt) {
    // resources/Configuration/account_config.json numbers the kinds 1 to 9.
    const auto& ids = configuredAccountGroupIds();
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->savings, 2);
    EXPECT_EQ(Kind(Kind::foreign).rawValue(), 8);
    EXPECT_EQ(&configuredAccountGroupIds(), &ids); // read once, kept
}

} // namespace
} // namespace hvk
