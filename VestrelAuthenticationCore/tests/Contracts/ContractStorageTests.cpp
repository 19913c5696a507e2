/*
 * Checks how contract entries and the current contract id are kept in the secure store, and above
 * all that a failed read or write never costs stored data. The storage under test writes through a
 * wrapper around the real store, which can refuse saves or loads on demand and records the keys
 * saved. Each entry is one JSON text under the contract's id, while the current id lies under a
 * key of its own. Tests plant damaged bytes directly, then expect either a specific error code or
 * the earlier values.
 */
#include "VestrelAuthenticationCore/Contracts/ContractStorage.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace hvk {
namespace {

/// The real store, with knobs for a refusing keychain and a record of the writes.
class ObservedStore final : public SecureLocalStoreProtocol {
public:
    explicit ObservedStore(std::shared_ptr<SecureLocalStoreProtocol> inner)
        : inner_(std::move(inner)) {}

    std::optional<OSStatus> saveStatus;  // answered instead of saving
    std::set<std::string> refusedLoads; // present, but the keychain will not hand them out now
    std::vector<std::string> savedKeys;

    SecAccessControl accessControl() const override { return inner_->accessControl(); }
    OSStatus save(const std::string& key, const Data& value) override {
        // Returns before the key is recorded, so a refused save neither reaches the real store nor
        // counts in savedKeys.
        if (saveStatus)
            return *saveStatus;
        savedKeys.push_back(key);
        return inner_->save(key, value);
    }
    OSStatus saveProtected(const std::string& key, const Data& value) override {
        return inner_->saveProtected(key, value);
    }
    std::optional<Data> load(const std::string& key) override {
        if (refusedLoads.contains(key))
            return std::nullopt;
        return inner_->load(key);
    }
    std::optional<Data> loadProtected(const std::string& key, const LAContext& context) override {
        return inner_->loadProtected(key, context);
    }
    void delete_(const std::string& key) override { inner_->delete_(key); }
    void deleteProtected(const std::string& key) override { inner_->deleteProtected(key); }
    // Does not look at refusedLoads: a refused key still exists but loads as nothing, which is how
    // a locked item differs from one never written.
    bool exists(const std::string& key) override { return inner_->exists(key); }
    bool existsProtected(const std::string& key) override { return inner_->existsProtected(key); }
    bool isBiometryAvailable() override { return inner_->isBiometryAvailable(); }

private:
    std::shared_ptr<SecureLocalStoreProtocol> inner_;
};

// Catches ContractStorageError only; another exception passes through and fails the test by
// itself. If nothing is thrown, the failure is recorded here and the returned code merely
// satisfies the signature.
ContractStorageError::Code failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ContractStorageError& error) {
        return error.code();
    }
    ADD_FAILURE() << "the operation did not fail";
    return ContractStorageError::Code::writingFailed;
}

constexpr auto readingFailed = ContractStorageError::Code::readingFailed;
constexpr auto writingFailed = ContractStorageError::Code::writingFailed;

class ContractStorageTest : public ::testing::Test, protected fixtures::StorageFixture {
protected:
    // Declared before the storage, which is built from it. The tests keep this pointer to change
    // the knobs while the storage is using the same object.
    std::shared_ptr<ObservedStore> store =
        std::make_shared<ObservedStore>(std::make_shared<SecureLocalStore>(makeStore()));
    ContractStorage storage{store};

    // Goes through the wrapper, so it is recorded in savedKeys and is subject to saveStatus like a
    // write of the storage.
    void putRaw(const std::string& key, const std::string& text) { store->save(key, dataFromString(text)); }
    // Throws when the key is missing or its load is refused, which ends the test instead of
    // comparing an empty text.
    std::string raw(const std::string& key) { return stringFromData(store->load(key).value()); }

    ContractResponse profileWithNumber(std::string number) {
        ContractResponse contract;
        contract.contractIdentification = std::move(number);
        return contract;
    }
};

TEST_F(ContractStorageTest, EachFieldIsWrittenWithoutTouchingTheOthers) {
    storage.setKeychainId("key-A", "contract-A");
    storage.setName("Anna Muster", "contract-A");
    storage.setContractNumber("1234 5678 90", "contract-A");
    storage.setName("Anna Beispiel", "contract-A");
    storage.setName("Ben Other", "contract-B");

    EXPECT_EQ(storage.name("contract-A"), "Anna Beispiel");
    EXPECT_EQ(storage.keychainId("contract-A"), "key-A");
    EXPECT_EQ(storage.contractNumber("contract-A"), "1234 5678 90");
    EXPECT_EQ(storage.name("contract-B"), "Ben Other");
    // The entry was created by setName alone, so its key id is empty, not a failure.
    EXPECT_EQ(storage.keychainId("contract-B"), "");
}

TEST_F(ContractStorageTest, AFirstWriteCreatesTheEntryUnderTheBareIdWithoutANumberKey) {
    storage.setKeychainId("key-N", "new-id");
    // An unset number leaves the key out of the JSON altogether; the getter then answers with no
    // value, while the unset name is an empty text.
    EXPECT_EQ(raw("new-id").find("contractNumber"), std::string::npos) << raw("new-id");
    EXPECT_EQ(storage.name("new-id"), "");
    EXPECT_EQ(storage.contractNumber("new-id"), std::nullopt);
    // One save under exactly the given id: no prefix, and no second record such as an index.
    EXPECT_EQ(store->savedKeys, std::vector<std::string>{"new-id"});
}

TEST_F(ContractStorageTest, MissingOrUndecodableEntriesFailEveryGetter) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
    } cases[] = {
        {"never written", std::nullopt},
        {"not JSON", "not json at all"},
        {"no keychainId", R"({"name":"Anna"})"},
        {"no name", R"({"keychainId":"key"})"},
        {"name of the wrong type", R"({"name":7,"keychainId":"key"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own id, so the entry of one cannot be seen by the next.
        const std::string id = std::string("id-") + c.what;
        if (c.stored)
            putRaw(id, *c.stored);
        EXPECT_EQ(failureOf([&] { storage.name(id); }), readingFailed);
        EXPECT_EQ(failureOf([&] { storage.keychainId(id); }), readingFailed);
        // An entry decodes as a whole or not at all. With {"name":"Anna"} even the name getter
        // fails, because the keychainId is missing, and the number getter fails too although a
        // number is optional.
        EXPECT_EQ(failureOf([&] { storage.contractNumber(id); }), readingFailed);
    }
}

TEST_F(ContractStorageTest, AWriteToAnEntryThatNoLongerDecodesFailsAndLeavesItAsItWas) {
    // The entry still holds the key id that request signing needs; a write must not drop it.
    const std::string stored = R"({"name":"Old","keychainId":7})";
    putRaw("broken", stored);
    EXPECT_EQ(failureOf([&] { storage.setName("New", "broken"); }), writingFailed);
    EXPECT_EQ(failureOf([&] { storage.setContractNumber("4711", "broken"); }), writingFailed);
    // Compared as raw text, so even writing the same fields back in another form would show.
    EXPECT_EQ(raw("broken"), stored);
}

TEST_F(ContractStorageTest, AnEntryTheKeychainWillNotHandOutIsNotOverwritten) {
    storage.setKeychainId("signing-key", "locked");
    store->refusedLoads.insert("locked");
    // The load gives nothing, as for a new id. Taking the entry for new would save one with an
    // empty key id over "signing-key", so the write has to fail instead.
    EXPECT_EQ(failureOf([&] { storage.setName("Anna", "locked"); }), writingFailed);
    store->refusedLoads.clear();
    EXPECT_EQ(storage.keychainId("locked"), "signing-key");
}

TEST_F(ContractStorageTest, ARefusedSaveIsWritingFailedAndKeepsThePreviousValues) {
    storage.setName("Anna", "contract-A");
    // Set while saves still work; the refusal below must leave this id as well as the name in
    // place.
    storage.setCurrentContractId("contract-A");
    store->saveStatus = errSecIO;
    EXPECT_EQ(failureOf([&] { storage.setName("Other", "contract-A"); }), writingFailed);
    EXPECT_EQ(failureOf([&] { storage.setCurrentContractId("contract-B"); }), writingFailed);
    store->saveStatus.reset();
    EXPECT_EQ(storage.name("contract-A"), "Anna");
    EXPECT_EQ(storage.currentContractId(), "contract-A");
}

TEST_F(ContractStorageTest, TheCurrentIdIsKeptApartFromTheEntriesAndNotChecked) {
    EXPECT_EQ(failureOf([&] { storage.currentContractId(); }), readingFailed);
    storage.setCurrentContractId("no-entry-yet");
    EXPECT_EQ(storage.currentContractId(), "no-entry-yet");
    // Stored as the plain text of the id, without JSON around it.
    EXPECT_EQ(raw("MultiContract.CurrentContractId"), "no-entry-yet");
    storage.removeCurrentContractId();
    EXPECT_EQ(failureOf([&] { storage.currentContractId(); }), readingFailed);
    storage.removeCurrentContractId(); // nothing left to remove: no failure
}

TEST_F(ContractStorageTest, ACurrentIdThatIsNotUTF8IsRefused) {
    // Four ways to be invalid: FF is never a UTF-8 byte, C3 lacks its second byte, ED A0 80
    // encodes a surrogate, and C0 AF is an overlong form of "/". A decoder that only checks lead
    // and continuation bytes would let the last two pass.
    for (Data bytes : {Data{0x61, 0xFF, 0x62}, Data{0xC3}, Data{0xED, 0xA0, 0x80}, Data{0xC0, 0xAF}}) {
        store->save("MultiContract.CurrentContractId", bytes);
        EXPECT_EQ(failureOf([&] { storage.currentContractId(); }), readingFailed);
    }
    // Covers sequences of two, three and four bytes: "ü", "€" and "𝄞".
    storage.setCurrentContractId("Zürich-€-𝄞");
    EXPECT_EQ(storage.currentContractId(), "Zürich-€-𝄞");
}

TEST_F(ContractStorageTest, RemovingAContractDropsItsEntryAndACurrentIdThatNamesIt) {
    storage.setName("A", "contract-A");
    storage.setName("B", "contract-B");
    storage.setCurrentContractId("contract-A");

    // Another contract is current, so the current id has to survive this removal.
    storage.removeContract("contract-B");
    EXPECT_EQ(failureOf([&] { storage.name("contract-B"); }), readingFailed);
    EXPECT_EQ(storage.currentContractId(), "contract-A");

    storage.removeContract("contract-A");
    EXPECT_EQ(failureOf([&] { storage.name("contract-A"); }), readingFailed);
    // The current id named the removed contract and went with it, so it cannot point to an entry
    // that is gone.
    EXPECT_EQ(failureOf([&] { storage.currentContractId(); }), readingFailed);

    storage.removeContract("never-known"); // no failure
}

TEST_F(ContractStorageTest, RefreshWritesOnlyWhatIsNewAndNotEmpty) {
    // The writes field counts saves. Name and number are saved separately, so two new values make
    // 2, and a value that is equal or empty makes none. For "empty name", "Kept" stays and only
    // 555 replaces 444, which is 1 write.
    struct Case {
        const char* what;
        std::optional<std::string> storedName, storedNumber;
        std::string givenName, givenNumber;
        std::optional<std::string> expectedName, expectedNumber;
        std::size_t writes;
    } cases[] = {
        {"both new", "Old", "111", "New", "222", "New", "222", 2},
        {"equal values", "Same", "333", "Same", "333", "Same", "333", 0},
        {"empty name", "Kept", "444", "", "555", "Kept", "555", 1},
        {"empty number", "Old", "666", "New", "", "New", "666", 1},
        {"no entry yet", std::nullopt, std::nullopt, "First", "777", "First", "777", 2},
        {"entry without number", "Name", std::nullopt, "Name", "888", "Name", "888", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = std::string("refresh-") + c.what;
        // With neither value stored, no entry exists before the refresh. Its first save then
        // creates the entry and the second completes it, hence 2 writes for "no entry yet".
        if (c.storedName)
            storage.setName(*c.storedName, id);
        if (c.storedNumber)
            storage.setContractNumber(*c.storedNumber, id);
        storage.setCurrentContractId(id);
        // The preparation above saves through the same store, so its keys are dropped before
        // counting.
        store->savedKeys.clear();

        storage.refreshCurrentContract(profileWithNumber(c.givenNumber), c.givenName);

        EXPECT_EQ(store->savedKeys.size(), c.writes);
        if (c.expectedName)
            EXPECT_EQ(storage.name(id), *c.expectedName);
        EXPECT_EQ(storage.contractNumber(id), c.expectedNumber);
        // An entry made by the refresh itself has no key id yet; the refresh must not invent one.
        if (!c.storedName)
            EXPECT_EQ(storage.keychainId(id), "");
    }
}

TEST_F(ContractStorageTest, RefreshWithoutACurrentContractWritesNothing) {
    // currentContractId() fails when no id is set, but the refresh neither passes that failure on
    // nor writes.
    storage.refreshCurrentContract(profileWithNumber("999"), "Name");
    EXPECT_TRUE(store->savedKeys.empty());
}

TEST_F(ContractStorageTest, RefreshSwallowsAFailedWrite) {
    storage.setCurrentContractId("contract-A");
    // Set only after the current id is stored; the other way round, setCurrentContractId itself
    // would throw.
    store->saveStatus = errSecIO;
    // There is no entry yet and both values are filled, so the refresh really attempts a save and
    // meets the refusal.
    EXPECT_NO_THROW(storage.refreshCurrentContract(profileWithNumber("999"), "Name"));
}

} // namespace
} // namespace hvk
