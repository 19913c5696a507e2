#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace hvk {
namespace {

/// A store over maps, whose protected reads succeed and whose plain writes can be made to fail.
class ScriptedStore : public SecureLocalStoreProtocol {
public:
    std::map<std::string, Data> plain;
    std::map<std::string, Data> protectedItems;
    OSStatus saveStatus = errSecSuccess;

    SecAccessControl accessControl() const override {
        return *SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                         AccessControlFlags::biometryCurrentSet);
    }
    OSStatus save(const std::string& key, const Data& value) override {
        delete_(key);
        if (saveStatus == errSecSuccess)
            plain[key] = value;
        return saveStatus;
    }
    OSStatus saveProtected(const std::string& key, const Data& value) override {
        delete_(key);
        protectedItems[key] = value;
        return errSecSuccess;
    }
    std::optional<Data> load(const std::string& key) override { return find(plain, key); }
    std::optional<Data> loadProtected(const std::string& key, const LAContext&) override {
        return find(protectedItems, key);
    }
    void delete_(const std::string& key) override {
        plain.erase(key);
        protectedItems.erase(key);
    }
    void deleteProtected(const std::string& key) override { protectedItems.erase(key); }
    bool exists(const std::string& key) override { return plain.count(key) || protectedItems.count(key); }
    bool existsProtected(const std::string& key) override { return protectedItems.count(key) > 0; }
    bool isBiometryAvailable() override { return true; }

private:
    static std::optional<Data> find(const std::map<std::string, Data>& items, const std::string& key) {
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
};

using Code = TechnicalStorageClientError::Code;

Code failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const TechnicalStorageClientError& error) {
        return error.code();
    }
    ADD_FAILURE() << "no error";
    return Code::writingFailed;
}

class TechnicalStorageClientTest : public ::testing::Test {
protected:
    fixtures::StorageFixture fixture;
    std::shared_ptr<SecureLocalStore> store = std::make_shared<SecureLocalStore>(fixture.makeStore());
    TechnicalStorageClient client = TechnicalStorageClient::live(store, fixture.device);
};

TEST_F(TechnicalStorageClientTest, KeysCarryThePrefix) {
    EXPECT_EQ(keychainKey(TechnicalType::contractId), "TechnicalIdStorageClient.contractId");
    EXPECT_EQ(keychainKey(TechnicalType::directActivationUrl),
              "TechnicalIdStorageClient.directActivationUrl");
}

TEST_F(TechnicalStorageClientTest, StoreGetClear) {
    client.store(TechnicalType::contractId, "4711-01");
    EXPECT_EQ(client.get(TechnicalType::contractId), "4711-01");
    EXPECT_EQ(store->load("TechnicalIdStorageClient.contractId"), dataFromString("4711-01"));
    EXPECT_EQ(failureOf([&] { client.get(TechnicalType::veslId); }), Code::readingFailed);
    client.clearType(TechnicalType::contractId);
    EXPECT_EQ(failureOf([&] { client.get(TechnicalType::contractId); }), Code::readingFailed);
    client.store(TechnicalType::technicalId, "");
    EXPECT_EQ(client.get(TechnicalType::technicalId), "");
}

TEST_F(TechnicalStorageClientTest, BytesThatAreNotUTF8FailToRead) {
    for (Data bytes : {Data{0xFF}, Data{0xC3}, Data{0xED, 0xA0, 0x80}, Data{0xC0, 0xAF}}) {
        store->save("TechnicalIdStorageClient.veslId", bytes);
        EXPECT_EQ(failureOf([&] { client.get(TechnicalType::veslId); }), Code::readingFailed);
    }
}

TEST_F(TechnicalStorageClientTest, ClearAllRemovesEveryType) {
    for (TechnicalType type : allTechnicalTypes)
        client.store(type, "value");
    for (TechnicalType type : allTechnicalTypes)
        EXPECT_TRUE(client.isAvailable(type));
    client.clearAll();
    for (TechnicalType type : allTechnicalTypes)
        EXPECT_FALSE(client.isAvailable(type));
}

TEST_F(TechnicalStorageClientTest, StoreFailureThrowsWritingFailed) {
    auto scripted = std::make_shared<ScriptedStore>();
    scripted->saveStatus = errSecIO;
    auto failing = TechnicalStorageClient::live(scripted, fixture.device);
    EXPECT_EQ(failureOf([&] { failing.store(TechnicalType::contractId, "x"); }), Code::writingFailed);
}

TEST_F(TechnicalStorageClientTest, AvailabilityMovesAProtectedItemIntoAPlainOne) {
    auto scripted = std::make_shared<ScriptedStore>();
    scripted->protectedItems["TechnicalIdStorageClient.technicalId"] = dataFromString("T-1");
    auto migrating = TechnicalStorageClient::live(scripted, fixture.device);
    EXPECT_TRUE(migrating.isAvailable(TechnicalType::technicalId));
    EXPECT_TRUE(scripted->protectedItems.empty());
    EXPECT_EQ(migrating.get(TechnicalType::technicalId), "T-1");
    EXPECT_TRUE(migrating.isAvailable(TechnicalType::technicalId));
}

TEST_F(TechnicalStorageClientTest, FailedMoveKeepsTheProtectedItem) {
    auto scripted = std::make_shared<ScriptedStore>();
    scripted->protectedItems["TechnicalIdStorageClient.technicalId"] = dataFromString("T-1");
    scripted->saveStatus = errSecIO;
    auto migrating = TechnicalStorageClient::live(scripted, fixture.device);
    EXPECT_FALSE(migrating.isAvailable(TechnicalType::technicalId));
    EXPECT_EQ(scripted->protectedItems.at("TechnicalIdStorageClient.technicalId"), dataFromString("T-1"));
}

TEST_F(TechnicalStorageClientTest, ProtectedItemUnreadableWithoutPromptIsNotAvailable) {
    // The real store: a fresh context is never evaluated, so a biometry-bound item cannot move.
    ASSERT_EQ(store->saveProtected("TechnicalIdStorageClient.veslId", dataFromString("V")), errSecSuccess);
    EXPECT_FALSE(client.isAvailable(TechnicalType::veslId));
    EXPECT_TRUE(store->existsProtected("TechnicalIdStorageClient.veslId"));
    EXPECT_TRUE(fixture.prompt->requests().empty());
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// Identifiers stay on this device: the plain item that a store or a move writes is never synchronised.
TEST_F(TechnicalStorageClientTest, PlainItemsAreThisDeviceOnlyAndNotSynchronised) {
    client.store(TechnicalType::veslId, "V-9");
    KeychainQuery query;
    query.account = "TechnicalIdStorageClient.veslId";
    query.synchronizable = SynchronizableQuery::any;
    query.matchLimit = MatchLimit::all;
    query.returnAttributes = true;
    query.authenticationUI = AuthenticationUI::skip;
    std::vector<KeychainItem> items;
    ASSERT_EQ(fixture.keychain->copyMatching(query, &items), errSecSuccess);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].synchronizable);
    EXPECT_EQ(items[0].accessible, Accessibility::whenUnlockedThisDeviceOnly);
    EXPECT_FALSE(items[0].accessControl);
}

} // namespace
} // namespace hvk
