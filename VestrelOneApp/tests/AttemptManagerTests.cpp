/*
 * Follows the record of one activation attempt: the code with its type, the back end's attempt id
 * and the user ids to migrate. The values can be set separately or together through startAttempt,
 * and reset clears them all. Apart from the check of shared(), the tests use managers of their
 * own, so they leave no state behind for others.
 */
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Written in upper case on purpose of comparison: attemptUuidString() is expected to give the same
// id in lower case.
const UUID attempt = *UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

TEST(OneAppAuthAttemptManagerTest, StartsWithoutAnAttemptAndGivesNoEmptyIdText) {
    OneAppAuthAttemptManager manager;
    EXPECT_EQ(manager.attemptUuid, std::nullopt);
    EXPECT_EQ(manager.attemptUuidString(), std::nullopt);
    EXPECT_EQ(manager.activationCode, std::nullopt);
    EXPECT_EQ(manager.codeType, std::nullopt);
    EXPECT_TRUE(manager.migrationUserIds.empty());
    // Repeated calls must return the same object, as separate screens rely on finding each other's
    // values there.
    EXPECT_EQ(&OneAppAuthAttemptManager::shared(), &OneAppAuthAttemptManager::shared());
}

TEST(OneAppAuthAttemptManagerTest, AnAttemptRunsFromItsStartToItsReset) {
    OneAppAuthAttemptManager manager;
    manager.setActivationCode("ABCD-1234", ActivationCodeType::shortCode);
    EXPECT_EQ(manager.attemptUuid, std::nullopt) << "the code comes before the back-end's attempt id";

    manager.startAttempt("ABCD-1234", attempt, ActivationCodeType::qrCode);
    EXPECT_EQ(manager.attemptUuid, attempt);
    EXPECT_EQ(manager.attemptUuidString(), "e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    EXPECT_EQ(manager.codeType, ActivationCodeType::qrCode);

    manager.setActivationCode("WXYZ-9876", ActivationCodeType::crontoSign);
    EXPECT_EQ(manager.attemptUuid, attempt) << "a new code keeps the attempt id";
    EXPECT_EQ(manager.activationCode, "WXYZ-9876");
    EXPECT_EQ(manager.codeType, ActivationCodeType::crontoSign);

    manager.setMigrationUserIds({"u1", "u2"});
    // The second list replaces the first instead of extending it, so only u3 remains.
    manager.setMigrationUserIds({"u3"});
    EXPECT_EQ(manager.migrationUserIds, std::vector<std::string>{"u3"});

    manager.reset();
    EXPECT_EQ(manager.attemptUuid, std::nullopt);
    EXPECT_EQ(manager.attemptUuidString(), std::nullopt);
    EXPECT_EQ(manager.activationCode, std::nullopt);
    EXPECT_EQ(manager.codeType, std::nullopt);
    EXPECT_TRUE(manager.migrationUserIds.empty());

    manager.setAttemptUuid(attempt);
    EXPECT_EQ(manager.attemptUuid, attempt) << "a login records its attempt id alone";
    EXPECT_EQ(manager.activationCode, std::nullopt);
}

} // namespace
} // namespace hvk
