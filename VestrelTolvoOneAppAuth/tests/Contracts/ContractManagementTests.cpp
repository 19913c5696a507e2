// The one-app contracts over the SDK's accounts: current and other contracts, removal with the
// device key, and removal of a contract through the back-end's deletion of its activation.
#include "TolvoTestSupport.h"

#include "VestrelCore/Networking/APIError.h"
#include "VestrelOneApp/Mocks/FuturaeClientMock.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelTolvoOneAppAuth/Contracts/TolvoFuturaeContractManager.h"
#include "VestrelTolvoOneAppAuth/Contracts/TolvoOneAppContractManagementService.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk {
namespace {

using tolvotest::await;
using tolvotest::KeyRing;
using tolvotest::MemoryContractStorage;

/// The SDK's accounts in a list; synchronising drops the accounts named in `dropOnSync`.
struct AccountList {
    // The mock's closures read this list on each call, so a test may change it after the manager
    // is built and the next call sees the change.
    std::vector<SDKAccount> accounts;
    // User ids, not device ids. An account without a user id is compared as an empty string, so it
    // stays unless an empty string is listed here.
    std::vector<std::string> dropOnSync;
    /// When set, synchronising fails with it and drops nothing.
    std::optional<Error> syncFailure;
    // Counts the SDK resets, so a test can tell one reset from none or from a repeated one.
    int resets = 0;
    // User ids passed to the SDK's account deletion, in call order. An id is recorded even if no
    // account matches it.
    std::vector<std::string> loggedOut;
};

// Builds an SDK client whose answers come from the list. Each closure holds the shared pointer by
// value, so the list lives as long as the mock and stays shared with the test that edits it.
std::shared_ptr<FuturaeClientMock> sdk(const std::shared_ptr<AccountList>& list) {
    // All handlers start out null and only the four assigned below get a body, so a new test that
    // reaches another SDK call has to assign its handler first.
    auto mock = std::make_shared<FuturaeClientMock>(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Returns a copy, so a caller can loop over the result while a deletion or synchronisation
    // changes the list.
    mock->_getAccounts = [list] { return list->accounts; };
    mock->_resetAndRelaunchSDK = [list] {
        ++list->resets;
        list->accounts.clear();
    };
    // The accounts are dropped when this is called, not when the publisher is subscribed to. The
    // failure check comes first, so a failing synchronisation leaves the list as it was.
    mock->_syncAccounts = [list]() -> AnyPublisher<std::vector<SDKAccount>, Error> {
        if (list->syncFailure)
            return Fail<std::vector<SDKAccount>>(*list->syncFailure);
        std::vector<SDKAccount> dropped;
        // The predicate also copies each matching account into `dropped` before it is erased. With
        // u1 and u2 listed and `dropOnSync` holding u2, the list keeps u1 and the publisher
        // delivers u2.
        std::erase_if(list->accounts, [&](const SDKAccount& account) {
            const bool drop = std::find(list->dropOnSync.begin(), list->dropOnSync.end(),
                                        account.userId.value_or("")) != list->dropOnSync.end();
            if (drop)
                dropped.push_back(account);
            return drop;
        });
        // The value is the list of removed accounts, not of the remaining ones. It tells the
        // manager whose entry and key have to go.
        return Just(dropped).setFailureType<Error>();
    };
    // Completes before it returns, and an empty optional stands for success.
    mock->_deleteAccount = [list](std::string userId, FuturaeProtocol::DeleteCompletion completion) {
        list->loggedOut.push_back(userId);
        // An empty user id never equals a string, so accounts without one survive each deletion.
        std::erase_if(list->accounts, [&](const SDKAccount& a) { return a.userId == userId; });
        completion(std::nullopt);
    };
    return mock;
}

// Unlocking that never waits or fails: the view passes through, and the completion and the
// publisher report success at once. No result in these tests therefore depends on unlocking.
class AlwaysUnlocked final : public FuturaeUnlocking {
public:
    AnyView unlockView(AnyView content) const override { return content; }
    void unlockAsync(UnlockCompletion completion) override { completion(std::nullopt); }
    AnyPublisher<Void, Error> unlock() override { return Just(Void{}).setFailureType<Error>(); }
};

// Starts each test with two accounts, u1 and u2, each with a storage entry and a device key called
// "key-" plus its id. u1 is current and the only one with a stored name, so both the named and the
// unnamed case are at hand.
class TolvoContractsTest : public ::testing::Test {
protected:
    TolvoContractsTest() {
        list->accounts = {SDKAccount{"u1", "d1", "11111"}, SDKAccount{"u2", "d2", "22222"}};
        for (const auto* id : {"u1", "u2"}) {
            storage->setKeychainId(std::string("key-") + id, id);
            // Both entries hold the same RSA key, which is enough because these tests tell keys
            // apart by id and never by signature.
            ring->keys.emplace(std::string("key-") + id, SecKey::of(tolvotest::rsaKey(0)));
        }
        storage->setName("Anna Muster", "u1");
        storage->setCurrentContractId("u1");
    }

    std::shared_ptr<AccountList> list = std::make_shared<AccountList>();
    std::shared_ptr<MemoryContractStorage> storage = std::make_shared<MemoryContractStorage>();
    std::shared_ptr<KeyRing> ring = KeyRing::make();
    // Has to stay below the three members it is built from, since members are initialised in
    // declaration order. The constructor body fills them only afterwards, which works because the
    // manager shares them.
    std::shared_ptr<TolvoFuturaeContractManager> manager = std::make_shared<TolvoFuturaeContractManager>(
        KeyRing::client(ring), storage, sdk(list), std::make_shared<AlwaysUnlocked>());
};

// The stored id picks the account, the account gives the device id and number, and storage adds
// the name.
TEST_F(TolvoContractsTest, TheCurrentContractIsTheStoredIdsAccountWithItsName) {
    EXPECT_EQ(manager->currentContract(), (Contract{"u1", "d1", "11111", "Anna Muster"}));
    EXPECT_EQ(manager->currentDeviceId(), "d1");

    storage->setCurrentContractId("u2");
    EXPECT_EQ(manager->currentContract(), (Contract{"u2", "d2", "22222", std::nullopt})) << "no stored name";

    // With no id stored the error comes from storage. An id that matches no account gives a client
    // error instead, as the next test shows.
    storage->removeCurrentContractId();
    EXPECT_THROW(manager->currentContract(), ContractStorageError);
}

// An id counts as stale when storage names it but the SDK has no such account. Reading the current
// contract then both throws and cleans up, so this getter changes state.
TEST_F(TolvoContractsTest, AStaleCurrentContractIsRemovedWithItsKey) {
    storage->setKeychainId("key-u9", "u9");
    // A different RSA key under its own id; u9 is deliberately absent from the account list.
    ring->keys.emplace("key-u9", SecKey::of(tolvotest::rsaKey(1)));
    storage->setCurrentContractId("u9");

    // The checks below depend on the clean-up done by this call, so it has to stay ahead of them.
    EXPECT_THROW(manager->currentContract(), FuturaeClientError);
    EXPECT_FALSE(storage->entries.count("u9"));
    EXPECT_FALSE(storage->current) << "no current id is left";
    EXPECT_FALSE(ring->keys.count("key-u9")) << "its key went too";
    EXPECT_TRUE(ring->keys.count("key-u1") && ring->keys.count("key-u2")) << "the others keep theirs";
}

TEST_F(TolvoContractsTest, TheOtherContractsAreEveryOtherAccountInOrder) {
    EXPECT_EQ(manager->otherContracts(), (std::vector<Contract>{{"u2", "d2", "22222", std::nullopt}}));

    storage->removeCurrentContractId();
    EXPECT_EQ(manager->otherContracts(), (std::vector<Contract>{{"u1", "d1", "11111", "Anna Muster"},
                                                                {"u2", "d2", "22222", std::nullopt}}))
        << "no current id: all of them";

    // The list now holds three accounts, yet the count stays at two.
    list->accounts.push_back(SDKAccount{std::nullopt, "d3", "33333"});
    EXPECT_EQ(manager->otherContracts().size(), 2u) << "an account without user id is no contract";
}

// The key's id is kept in the contract's storage entry, so it has to be read before the entry is
// removed; otherwise the key could no longer be found.
TEST_F(TolvoContractsTest, RemovingAStoredContractDeletesItsKeyFirst) {
    manager->removeStoredContract("u2");
    EXPECT_EQ(ring->removedIds, std::vector<std::string>{"key-u2"});
    EXPECT_FALSE(storage->entries.count("u2"));

    // Without a stored key id only the entry goes.
    storage->setName("No key", "u7");
    manager->removeStoredContract("u7");
    EXPECT_EQ(ring->removedIds, std::vector<std::string>{"key-u2"});
    EXPECT_FALSE(storage->entries.count("u7"));
}

// Both paths start in the SDK, by deleting an account or by dropping it on synchronisation, and
// both have to end with the device key removed as well.
TEST_F(TolvoContractsTest, TheInheritedDeletionAndSynchronisationRemoveTheKeys) {
    auto deleted = await(manager->deleteContract("u2"));
    EXPECT_TRUE(deleted.finished);
    EXPECT_EQ(list->loggedOut, std::vector<std::string>{"u2"});
    EXPECT_EQ(ring->removedIds, std::vector<std::string>{"key-u2"});

    // u2 went with the deletion above, so dropping u1 empties the list and brings about the single
    // reset checked below.
    list->dropOnSync = {"u1"};
    auto synced = await(manager->syncContracts());
    EXPECT_TRUE(synced.finished);
    EXPECT_EQ(ring->removedIds, (std::vector<std::string>{"key-u2", "key-u1"}));
    EXPECT_EQ(list->resets, 1) << "no account is left";
}

/// Records the deletion of a contract's activation and answers as told.
struct ContractDeletions final : VeslOneAppMCMDProtocol {
    // Left empty, the deletion succeeds; when set, it fails with this error.
    std::optional<Error> failure;
    // Mutable because the protocol's deletion methods are const.
    mutable std::vector<Contract> deleted;
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<Void, Error> deleteActivation(const Device&) const override { return unexpected(); }
    AnyPublisher<Void, Error> deleteActivationUnsigned(const Device&) const override { return unexpected(); }
    // Records the contract before looking at `failure`, so refused attempts are listed too.
    AnyPublisher<Void, Error> deleteActivation(const Contract& contract) const override {
        deleted.push_back(contract);
        if (failure)
            return Fail<Void>(*failure);
        return Just(Void{}).setFailureType<Error>();
    }
    // Marks the test as failed without stopping it, and returns a failing publisher so that the
    // calling chain still ends.
    static AnyPublisher<Void, Error> unexpected() {
        ADD_FAILURE() << "only the contract's deletion is expected";
        return Fail<Void>(Error(APIError::general()));
    }
};

TEST_F(TolvoContractsTest, RemovingAContractDeletesItsActivationThenSynchronises) {
    auto deletions = std::make_shared<ContractDeletions>();
    TolvoOneAppContractManagementService service(deletions, manager);
    const Contract other{"u2", "d2", "22222", std::nullopt};

    // The service is given only the contract; the entry and key of u2 disappear because the
    // following synchronisation reports the account as dropped.
    list->dropOnSync = {"u2"};
    auto removed = await(service.remove(other));
    EXPECT_TRUE(removed.finished);
    ASSERT_EQ(deletions->deleted.size(), 1u);
    EXPECT_EQ(deletions->deleted[0], other) << "the removed contract's own activation, though u1 is current";
    EXPECT_FALSE(storage->entries.count("u2")) << "the synchronisation dropped it";
    EXPECT_EQ(ring->removedIds, std::vector<std::string>{"key-u2"});

    deletions->failure = Error(APIError::notFound());
    // Acts as a tripwire: if the refused removal still synchronised, u1 would be dropped and the
    // last two checks would fail.
    list->dropOnSync = {"u1"};
    auto refused = await(service.remove(Contract{"u1", "d1", "11111", std::nullopt}));
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->is<APIError>()) << "the back-end's error unchanged";
    EXPECT_TRUE(storage->entries.count("u1")) << "a failed deletion synchronises nothing";
    EXPECT_EQ(list->accounts.size(), 1u);
}

// The two steps are not atomic. The activation is already gone when the synchronisation fails,
// while the local entry and key stay in place.
TEST_F(TolvoContractsTest, AFailedSynchronisationAfterTheDeletionFailsTheRemoval) {
    auto deletions = std::make_shared<ContractDeletions>();
    TolvoOneAppContractManagementService service(deletions, manager);
    list->dropOnSync = {"u2"};
    // Takes precedence over `dropOnSync`, so u2 stays in the account list although it is named
    // there.
    list->syncFailure = Error(APIError::notFound());
    auto removed = await(service.remove(Contract{"u2", "d2", "22222", std::nullopt}));
    EXPECT_EQ(deletions->deleted.size(), 1u) << "the activation was deleted first";
    ASSERT_TRUE(removed.error) << "not reported as removed";
    EXPECT_TRUE(storage->entries.count("u2"));
    EXPECT_TRUE(ring->removedIds.empty());
}

} // namespace
} // namespace hvk
