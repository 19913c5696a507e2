// Account recovery: the earlier app's accounts migrated by the SDK and completed at the back-end.
#include "ClientTestSupport.h"
#include "FuturaeTestSupport.h"
#include "foundation/Base64.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::ClientFixture;
using fixtures::problem;

struct MigrationFixture : ClientFixture {
    MigrationFixture() {
        // A contract activated earlier on the device, whose key must survive every migration failure.
        activateContract("kept", "d0");
        storage->current.reset();
        attempts.setMigrationUserIds({"a", "b"});
    }
};

TEST(TolvoOneAppAuthClientMigration, CompletesTheAccountsThatTheSdkMigrated) {
    MigrationFixture f;
    f.futurae->migratedAccounts = {{"device-a", "a"}};
    auto recovered = f.run(f.client->executeAccountRecovery("earlier-pin"));

    ASSERT_TRUE(recovered->finished) << (recovered->failure ? recovered->failure->description() : "pending");
    EXPECT_EQ(recovered->values.size(), 1u);
    ASSERT_EQ(f.backEnd->migrationRequests.size(), 2u);
    EXPECT_EQ(f.backEnd->migrationRequests[0].first, "a");
    EXPECT_EQ(f.backEnd->migrationRequests[0].second.userId, "a");
    EXPECT_EQ(f.backEnd->migrationRequests[0].second.publicKey, base64Encoded(std::string("spki:a")));
    ASSERT_EQ(f.backEnd->migrationCompletions.size(), 1u);
    const auto& [contractId, completion] = f.backEnd->migrationCompletions[0];
    EXPECT_EQ(contractId, "a");
    EXPECT_EQ(completion.migrationAttemptUuid, "migration-attempt-a");
    EXPECT_EQ(completion.userId, "a");
    EXPECT_EQ(completion.deviceId, "device-a");
    // b keeps its record, key pair and back-end attempt.
    EXPECT_EQ(f.storage->keychainIds.at("b"), "b");
    EXPECT_TRUE(f.keys.keys.contains("b"));
    const auto firstCall = std::pair<std::string, std::string>("executeAccountMigration", "earlier-pin");
    EXPECT_EQ(f.futurae->calls.front(), firstCall);
    EXPECT_EQ(f.storage->current, "kept") << "the first SDK contract became current";
    EXPECT_EQ(f.attempts.migrationUserIds, (std::vector<std::string>{"a", "b"}));
}

TEST(TolvoOneAppAuthClientMigration, NoMatchingAccountFinishesWithoutValue) {
    MigrationFixture f;
    f.futurae->migratedAccounts = {{"device-x", "x"}};
    auto recovered = f.run(f.client->executeAccountRecovery("earlier-pin"));
    EXPECT_TRUE(recovered->finished);
    EXPECT_TRUE(recovered->values.empty());
    EXPECT_TRUE(f.backEnd->migrationCompletions.empty());
}

TEST(TolvoOneAppAuthClientMigration, RetriableFailuresRemoveOnlyThisAttemptsKeys) {
    struct Case {
        const char* what;
        bool sdkRefusesPin;
    };
    for (const auto& c : {Case{"wrong earlier PIN", true}, Case{"expired migration attempt", false}}) {
        MigrationFixture f;
        f.futurae->migratedAccounts = {{"device-a", "a"}};
        if (c.sdkRefusesPin)
            f.futurae->failures.emplace("executeAccountMigration",
                                        Error(OneAppAuthError(OneAppAuthError::migrationWrongPin{
                                            AppPinEntryRetryError::twoAttemptsLeft})));
        else
            f.backEnd->failures.emplace("createMigrationAttempt",
                                        problem("migration.attempts.migrationAttempt.expired"));

        auto recovered = f.run(f.client->executeAccountRecovery("wrong"));
        ASSERT_TRUE(recovered->failure) << c.what;
        EXPECT_EQ(*recovered->failure, c.sdkRefusesPin
                                           ? OneAppAuthError(OneAppAuthError::migrationWrongPin{})
                                           : OneAppAuthError(OneAppAuthError::temporaryWithResume{}))
            << c.what;
        EXPECT_EQ(f.keys.keychainClears, 0) << c.what;
        EXPECT_EQ(f.keys.keys, std::set<std::string>{"key-kept"}) << c.what;
        EXPECT_EQ(f.storage->keychainIds.at("a"), "a") << c.what;
        EXPECT_EQ(f.storage->keychainIds.at("b"), "b") << c.what;
        EXPECT_EQ(f.attempts.migrationUserIds, (std::vector<std::string>{"a", "b"})) << c.what;

        // Another PIN prepares new attempts for the same accounts.
        f.futurae->failures.clear();
        f.backEnd->failures.clear();
        const auto attemptsBefore = f.backEnd->count("createMigrationAttempt");
        auto retried = f.run(f.client->executeAccountRecovery("right"));
        EXPECT_TRUE(retried->finished) << c.what;
        EXPECT_EQ(f.backEnd->count("createMigrationAttempt"), attemptsBefore + 2) << c.what;
        EXPECT_TRUE(f.keys.keys.contains("a")) << c.what;
    }
}

TEST(TolvoOneAppAuthClientMigration, OtherFailuresRollEverythingBack) {
    MigrationFixture f;
    f.futurae->migratedAccounts = {{"device-a", "a"}};
    f.backEnd->failures.emplace("createMigrationAttempt", problem("migration.attempts.token.notFound"));
    auto recovered = f.run(f.client->executeAccountRecovery("earlier-pin"));
    ASSERT_TRUE(recovered->failure);
    EXPECT_TRUE(recovered->failure->is<OneAppAuthError::permanent>());
    EXPECT_FALSE(f.storage->keychainIds.contains("a"));
    EXPECT_FALSE(f.storage->keychainIds.contains("b"));
    EXPECT_EQ(f.keys.keys, std::set<std::string>{"key-kept"});
    EXPECT_TRUE(f.attempts.migrationUserIds.empty());
}

TEST(TolvoOneAppAuthClientMigration, NoContractAfterTheSdkMigrationIsTechnical) {
    ClientFixture f;
    f.attempts.setMigrationUserIds({"a"});
    auto recovered = f.run(f.client->executeAccountRecovery("earlier-pin"));
    ASSERT_TRUE(recovered->failure);
    EXPECT_TRUE(recovered->failure->is<OneAppAuthError::technical>());
    EXPECT_TRUE(f.keys.keys.empty());
    EXPECT_TRUE(f.storage->keychainIds.empty());
}

TEST(TolvoOneAppAuthClientMigration, KeysThatCannotBeMadeAreAPermanentFailure) {
    MigrationFixture f;
    f.keys.failKeys = true;
    auto recovered = f.run(f.client->executeAccountRecovery("earlier-pin"));
    ASSERT_TRUE(recovered->failure);
    EXPECT_TRUE(recovered->failure->is<OneAppAuthError::permanent>());
    EXPECT_FALSE(f.storage->keychainIds.contains("a"));
    EXPECT_FALSE(f.storage->keychainIds.contains("b"))
        << "the accounts after the failing one are not prepared";
    EXPECT_TRUE(f.backEnd->migrationRequests.empty());
}

TEST(TolvoOneAppAuthClientMigration, NothingToMigrateFailsBeforeAnyKey) {
    ClientFixture f;
    auto recovered = f.run(f.client->executeAccountRecovery("earlier-pin"));
    ASSERT_TRUE(recovered->failure);
    EXPECT_TRUE(recovered->failure->is<OneAppAuthError::permanent>());
    EXPECT_TRUE(f.keys.keys.empty());
    EXPECT_TRUE(f.futurae->calls.empty());
}

} // namespace
} // namespace hvk
