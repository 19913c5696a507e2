/*
 * Checks that stored contracts and SDK accounts stay in step when contracts are synced, looked up
 * and deleted. The manager under test shares one client with the unlock helper, and its storage
 * records every removal, so the tests can compare both sides. A deletion runs in a fixed order:
 * unlock through the helper, remove the SDK account, then remove the stored contract. If either of
 * the first two steps fails, the stored contract must remain. Where a PIN is needed, the tests
 * play the part of the PIN entry by calling the helper's actions themselves.
 */
#include "FuturaeTestSupport.h"
#include "OneAppFakes.h"

#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelOneApp/Contracts/FuturaeContractManager.h"
#include "VestrelOneApp/Login/OneAppBiometricsFetcherClient.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;
using fixtures::sdkPin;

/// Says the SDK is unlocked without unlocking it, counting the calls.
class YesUnlocker final : public FuturaeUnlocking {
public:
    AnyView unlockView(AnyView content) const override { return content; }
    void unlockAsync(UnlockCompletion completion) override {
        ++calls;
        completion(std::nullopt);
    }
    AnyPublisher<Void, Error> unlock() override {
        ++calls;
        return Just(Void{}).setFailureType<Error>();
    }
    int calls = 0;
};

class FuturaeContractManagerTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    FuturaeContractManagerTest() {
        // The helper gets the same client and main queue as the fixture, so an unlock done
        // directly on the client counts for the helper too, and settle drives both.
        helper = FuturaeUnlockHelper::make({client, UserDefaultsClient::mock(),
                                            std::make_shared<OneAppBiometricsFetcherClient>(client),
                                            mainQueue, nullptr});
        manager = std::make_shared<FuturaeContractManager>(storage, client, helper);
    }

    /// Accounts and stored contracts for each user id.
    void enrolAll(const std::vector<std::string>& userIds) {
        for (const auto& id : userIds) {
            // Only the first account goes through enrol, which also sets the PIN; later ones are
            // added with enroll, which relies on that PIN. An ASSERT failing in here leaves this
            // function, not the test.
            if (client->getAccounts().empty()) {
                enrol(id);
            } else {
                auto enrolled =
                    record(client->enroll(service->createEnrolment(id, "User " + id).activationCode));
                settle();
                ASSERT_TRUE(enrolled->finished);
            }
            // The name comes first and the id second. Both are strings, so swapping them would
            // compile and store the contract under the wrong key.
            storage->setName("User " + id, id);
        }
    }
    std::vector<std::string> accountIds() {
        std::vector<std::string> ids;
        for (const auto& account : client->getAccounts())
            ids.push_back(account.userId.value_or("?"));
        return ids;
    }

    // Created by its member initialiser, which runs before the constructor body hands it to the
    // manager.
    std::shared_ptr<fixtures::MemoryContractStorage> storage =
        std::make_shared<fixtures::MemoryContractStorage>();
    std::shared_ptr<FuturaeUnlockHelper> helper;
    std::shared_ptr<FuturaeContractManager> manager;
};

TEST_F(FuturaeContractManagerTest, SyncRemovesTheContractsOfDroppedAccounts) {
    enrolAll({"u1", "u2"});
    const auto device = client->client()->deviceId();

    // With nothing dropped, the sync still emits one value and finishes, so callers can wait for
    // it in either case.
    auto nothingDropped = record(manager->syncContracts());
    settle();
    EXPECT_EQ(nothingDropped->values.size(), 1u);
    EXPECT_TRUE(nothingDropped->finished);
    EXPECT_TRUE(storage->removed.empty());
    EXPECT_EQ(client->client()->deviceId(), device) << "accounts are left: no reset";

    service->removeAccount("u1");
    auto one = record(manager->syncContracts());
    settle();
    EXPECT_TRUE(one->finished);
    EXPECT_EQ(storage->removed, std::vector<std::string>{"u1"});
    EXPECT_EQ(storage->names.count("u2"), 1u);
    EXPECT_EQ(client->client()->deviceId(), device);

    service->removeAccount("u2");
    auto last = record(manager->syncContracts());
    settle();
    EXPECT_TRUE(last->finished);
    // The list grows over the whole test, so exactly u1 and u2 also shows that the second sync did
    // not remove u1 again.
    EXPECT_EQ(storage->removed, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_NE(client->client()->deviceId(), device) << "no account left: reset and relaunched";
    EXPECT_TRUE(client->getAccounts().empty());
}

TEST_F(FuturaeContractManagerTest, SyncWithNoAccountResetsTheSdk) {
    const auto device = client->client()->deviceId();
    auto synced = record(manager->syncContracts());
    settle();
    EXPECT_TRUE(synced->finished);
    EXPECT_TRUE(storage->removed.empty());
    EXPECT_NE(client->client()->deviceId(), device);
}

TEST_F(FuturaeContractManagerTest, CurrentAccountIsTheOneOfTheCurrentContract) {
    enrolAll({"u1", "u2", "u3"});
    storage->current = "u2";
    EXPECT_EQ(manager->currentAccount().userId, "u2");
    EXPECT_TRUE(storage->removed.empty());
    EXPECT_EQ(storage->current, "u2");

    storage->current = "u";
    EXPECT_THROW(manager->currentAccount(), FuturaeClientError) << "ids match exactly, not by prefix";
}

TEST_F(FuturaeContractManagerTest, CurrentAccountNotFoundForgetsTheContract) {
    enrolAll({"u1"});
    storage->setName("User gone", "gone");
    storage->current = "gone";
    // The failed lookup changes state: it removes the stored contract and clears the current one.
    // That is why the same call below fails differently, with the storage's own error. The SDK
    // account u1 is left alone.
    EXPECT_THROW(manager->currentAccount(), FuturaeClientError);
    EXPECT_EQ(storage->removed, std::vector<std::string>{"gone"});
    EXPECT_EQ(storage->names.count("gone"), 0u);
    EXPECT_FALSE(storage->current);
    EXPECT_EQ(accountIds(), std::vector<std::string>{"u1"});

    EXPECT_THROW(manager->currentAccount(), ContractStorageError)
        << "no current contract: the storage's error";
}

TEST_F(FuturaeContractManagerTest, DeleteUnlocksFirstAndFallsBackToThePin) {
    enrolAll({"u1", "u2"});
    activateBiometrics();
    client->lockSDK();
    // A cancelled prompt does not fail the deletion; it moves the helper to PIN entry, and the
    // deletion stays pending with the account and the contract untouched.
    prompt->answerNext(BiometricPromptResult::cancelled);

    auto deleted = record(manager->deleteContract("u1"));
    settle();
    EXPECT_EQ(helper->state.value(), UnlockSdkState::pin);
    EXPECT_TRUE(deleted->pending()) << "waits for the PIN";
    EXPECT_EQ(accountIds(), (std::vector<std::string>{"u1", "u2"}));
    EXPECT_TRUE(storage->removed.empty());

    // The SDK is really unlocked first and the helper told afterwards. pinAccepted lets the
    // waiting deletion go on, and that deletion needs an SDK that is already open.
    auto unlocked = record(client->unlockSDK(sdkPin));
    settle();
    ASSERT_TRUE(unlocked->finished);
    helper->pinEntryActions().pinAccepted();
    settle();
    EXPECT_TRUE(deleted->finished);
    EXPECT_EQ(deleted->values.size(), 1u);
    EXPECT_EQ(accountIds(), std::vector<std::string>{"u2"});
    EXPECT_EQ(storage->removed, std::vector<std::string>{"u1"});
}

TEST_F(FuturaeContractManagerTest, AFailedUnlockDeletesNothing) {
    enrolAll({"u1"});
    // Biometrics are not active here, so the helper goes to PIN entry without a prompt.
    client->lockSDK();
    auto deleted = record(manager->deleteContract("u1"));
    settle();
    ASSERT_EQ(helper->state.value(), UnlockSdkState::pin);
    helper->pinEntryActions().unlockFailed(Error(AuthenticationError(AuthenticationError::hardLock{})));
    settle();
    EXPECT_TRUE(deleted->failure);
    EXPECT_EQ(accountIds(), std::vector<std::string>{"u1"});
    EXPECT_TRUE(storage->removed.empty());
}

TEST_F(FuturaeContractManagerTest, AnUnknownUserIdStillCompletes) {
    enrolAll({"u1"});
    storage->setName("User stale", "stale");
    // The client answers at once, without an error, for an account it does not hold, so the
    // manager goes on to remove the leftover contract.
    auto deleted = record(manager->deleteContract("stale"));
    settle();
    EXPECT_TRUE(deleted->finished) << "the SDK holds no such account, the removal must not hang";
    EXPECT_EQ(storage->removed, std::vector<std::string>{"stale"});
    EXPECT_EQ(accountIds(), std::vector<std::string>{"u1"});
}

TEST_F(FuturaeContractManagerTest, AnSdkErrorKeepsTheStoredContract) {
    enrolAll({"u1"});
    client->lockSDK();
    auto unlocker = std::make_shared<YesUnlocker>();
    auto lying = std::make_shared<FuturaeContractManager>(storage, client, unlocker);
    auto deleted = record(lying->deleteContract("u1"));
    settle();
    EXPECT_EQ(unlocker->calls, 1);
    ASSERT_TRUE(deleted->failure) << "the locked SDK refuses the logout";
    EXPECT_TRUE(deleted->failure->is<StrongAuthError>()) << deleted->failure->description();
    // This holds only while the stored contract is removed after the SDK has confirmed. In the
    // opposite order the account would be left without its contract.
    EXPECT_TRUE(storage->removed.empty());
    EXPECT_EQ(storage->names.count("u1"), 1u);
    EXPECT_EQ(accountIds(), std::vector<std::string>{"u1"});
}

/// A manager of the one-app back-end removes the contract's key first; the base's removals reach it.
class KeyRemovingManager final : public FuturaeContractManager {
public:
    using FuturaeContractManager::FuturaeContractManager;
    void removeStoredContract(const std::string& id) override {
        // Noted before the base is called, so the record shows the override was reached whatever
        // the base then does.
        keysRemoved.push_back(id);
        FuturaeContractManager::removeStoredContract(id);
    }
    std::vector<std::string> keysRemoved;
};

TEST_F(FuturaeContractManagerTest, EveryRemovalGoesThroughTheOverride) {
    enrolAll({"u1", "u2"});
    auto derived = std::make_shared<KeyRemovingManager>(storage, client, helper);
    service->removeAccount("u1");
    auto synced = record(derived->syncContracts());
    settle();
    ASSERT_TRUE(synced->finished);
    auto deleted = record(derived->deleteContract("u2"));
    settle();
    ASSERT_TRUE(deleted->finished);
    // u2 is already deleted, but pointing the current contract at it again makes the lookup fail
    // and remove it once more. The three entries thus come from the sync (u1), the deletion (u2)
    // and the lookup (u2).
    storage->current = "u2";
    EXPECT_THROW(derived->currentAccount(), FuturaeClientError);
    EXPECT_EQ(derived->keysRemoved, (std::vector<std::string>{"u1", "u2", "u2"}));
}

using FuturaeContractManagerDeathTest = FuturaeContractManagerTest;

// EXPECT_DEATH runs the statement in a child process and matches the pattern against its error
// output; the doubled backslashes make the parentheses literal. Both calls stop the program in the
// base class, so a manager in use has to override them.
TEST_F(FuturaeContractManagerDeathTest, TheBaseHasNoContracts) {
    EXPECT_DEATH(manager->currentContract(), "currentContract\\(\\)");
    EXPECT_DEATH(manager->otherContracts(), "otherContracts\\(\\)");
}

} // namespace
} // namespace hvk
