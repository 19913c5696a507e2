/*
 * Exercises a Keychain through its add, copyMatching, update and delete_ calls and compares the
 * status codes and values that come back. The fixture opens one store on a temporary folder with a
 * simulated device whose prompts are approved at once, so a test gets past authentication by
 * passing in a context it has evaluated beforehand. Most checks go through small helpers that
 * build an item or a query, while the persistence and tampering tests close the store, work on its
 * files directly and open it again. Closing first matters there, as the files are then no longer
 * in use by the store.
 */
#include "keychain/Keychain.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hvk {
namespace {

// Answers inside present itself, before it returns, so no test has to wait for a callback or run
// an event loop.
class AlwaysApprove : public BiometricPromptPresenter {
public:
    void present(const BiometricPromptRequest&, std::function<void(BiometricPromptResult)> answer) override {
        answer(BiometricPromptResult::approved);
    }
};

Data bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hvk-keychain-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        device->setPromptPresenter(std::make_shared<AlwaysApprove>());
        keychain = std::make_unique<Keychain>(folder, device);
    }
    // The store is destroyed before its folder is removed, so its files are not deleted while it
    // still has them open.
    void TearDown() override {
        keychain.reset();
        std::filesystem::remove_all(folder);
    }

    // The two kinds of item a caller stores, as the store layer above builds them.
    OSStatus savePlain(const std::string& account, std::string_view value) {
        KeychainItem item;
        item.account = account;
        item.valueData = bytesOf(value);
        // This attribute, which saveProtected leaves unset, is what lets a plain and a protected
        // item share one account name.
        item.synchronizable = true;
        item.accessible = Accessibility::whenUnlocked;
        return keychain->add(item);
    }
    // The item is tied to the biometric set enrolled at the time of the call and needs a passcode
    // on the device. With no passcode set, the add returns errSecAuthFailed.
    OSStatus saveProtected(const std::string& account, std::string_view value) {
        KeychainItem item;
        item.account = account;
        item.valueData = bytesOf(value);
        item.accessControl = SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                                      AccessControlFlags::biometryCurrentSet);
        return keychain->add(item);
    }
    // The query asks for the value, so reading a protected item with it needs authentication.
    // Leaving out the context is a case of its own, distinct from passing one that has not been
    // evaluated.
    KeychainQuery query(const std::string& account, SynchronizableQuery sync, AuthenticationUI ui,
                        std::optional<LAContext> context = std::nullopt) {
        KeychainQuery q;
        q.account = account;
        q.synchronizable = sync;
        q.returnData = true;
        q.authenticationUI = ui;
        q.authenticationContext = context;
        return q;
    }
    // A value comes back only when the status is success and the first match carries data. Callers
    // that look at the second member alone therefore see nullopt for each kind of failure, and
    // those that care about the reason compare the first.
    std::pair<OSStatus, std::optional<std::string>> read(const KeychainQuery& q) {
        std::vector<KeychainItem> results;
        OSStatus status = keychain->copyMatching(q, &results);
        if (status != errSecSuccess || results.empty() || !results[0].valueData)
            return {status, std::nullopt};
        return {status, std::string(results[0].valueData->begin(), results[0].valueData->end())};
    }
    // The flag can be checked right after the call because the presenter answers synchronously.
    // Evaluation happens anew on each call, so tests that change the enrolment can obtain a
    // context from before or after the change.
    LAContext evaluatedContext() {
        LAContext context(device);
        bool ok = false;
        context.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "test",
                               [&](bool s, auto) { ok = s; });
        EXPECT_TRUE(ok);
        return context;
    }
    // A file that does not exist gives an empty string rather than an error, so a search in it
    // finds nothing.
    std::string fileBytes(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path folder;
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::unique_ptr<Keychain> keychain;
};

TEST_F(KeychainTest, StatusCodesOfAddCopyUpdateDelete) {
    EXPECT_EQ(savePlain("token", "v1"), errSecSuccess);
    EXPECT_EQ(savePlain("token", "v2"), errSecDuplicateItem);
    EXPECT_EQ(savePlain("Token", "other case"), errSecSuccess) << "accounts are case-sensitive";
    // The refused second add must not have replaced the value, hence "v1" and not "v2".
    EXPECT_EQ(read(query("token", SynchronizableQuery::any, AuthenticationUI::skip)).second, "v1");
    EXPECT_EQ(read(query("Token", SynchronizableQuery::any, AuthenticationUI::skip)).second, "other case");
    EXPECT_EQ(read(query("missing", SynchronizableQuery::any, AuthenticationUI::skip)).first,
              errSecItemNotFound);

    KeychainAttributesToUpdate change;
    change.valueData = bytesOf("v3");
    EXPECT_EQ(keychain->update(query("token", SynchronizableQuery::any, AuthenticationUI::skip), change),
              errSecSuccess);
    EXPECT_EQ(read(query("token", SynchronizableQuery::any, AuthenticationUI::skip)).second, "v3");
    EXPECT_EQ(keychain->update(query("missing", SynchronizableQuery::any, AuthenticationUI::skip), change),
              errSecItemNotFound);
    KeychainAttributesToUpdate rename;
    // Renaming "token" to "Token" runs into the item added above under that exact name. The update
    // has to report the clash, not overwrite the other item.
    rename.account = "Token";
    EXPECT_EQ(keychain->update(query("token", SynchronizableQuery::any, AuthenticationUI::skip), rename),
              errSecDuplicateItem);

    EXPECT_EQ(keychain->delete_(query("token", SynchronizableQuery::any, AuthenticationUI::skip)),
              errSecSuccess);
    EXPECT_EQ(keychain->delete_(query("token", SynchronizableQuery::any, AuthenticationUI::skip)),
              errSecItemNotFound);
    KeychainItem noValue;
    noValue.account = "x";
    EXPECT_EQ(keychain->add(noValue), errSecParam);
}

struct SyncCase {
    SynchronizableQuery sync;
    bool seesPlain;     // synchronizable item
    bool seesProtected; // not synchronizable
};

// Leaving the attribute out of a query means the same as false_: both find only the item that is
// not synchronizable. A caller that wants to reach both kinds has to ask for any.
TEST_F(KeychainTest, SynchronizableQueryAttribute) {
    const SyncCase cases[] = {
        {SynchronizableQuery::absent, false, true},
        {SynchronizableQuery::false_, false, true},
        {SynchronizableQuery::true_, true, false},
        {SynchronizableQuery::any, true, true},
    };
    ASSERT_EQ(savePlain("plain", "p"), errSecSuccess);
    ASSERT_EQ(saveProtected("protected", "s"), errSecSuccess);
    for (const auto& c : cases) {
        // No data is requested, so the protected item can be matched without a context and the
        // result depends on the synchronizable attribute alone.
        KeychainQuery q;
        q.synchronizable = c.sync;
        q.account = "plain";
        EXPECT_EQ(keychain->copyMatching(q) == errSecSuccess, c.seesPlain) << int(c.sync);
        q.account = "protected";
        EXPECT_EQ(keychain->copyMatching(q) == errSecSuccess, c.seesProtected) << int(c.sync);
    }
    // So a delete without the attribute leaves the plain item, and one with "any" removes it.
    EXPECT_EQ(keychain->delete_(query("plain", SynchronizableQuery::absent, AuthenticationUI::allow)),
              errSecItemNotFound);
    EXPECT_EQ(keychain->delete_(query("plain", SynchronizableQuery::any, AuthenticationUI::allow)),
              errSecSuccess);
    // Deleting a protected item succeeds without an evaluated context; only its value is guarded
    // in this test class, not its removal.
    EXPECT_EQ(keychain->delete_(query("protected", SynchronizableQuery::absent, AuthenticationUI::allow)),
              errSecSuccess);
}

// The synchronizable attribute is part of what makes an item unique. Two plain items named "key"
// would collide with errSecDuplicateItem, but a plain and a protected one do not, and each query
// must return its own value.
TEST_F(KeychainTest, PlainAndProtectedItemsOfOneAccountCoexist) {
    ASSERT_EQ(savePlain("key", "plain"), errSecSuccess);
    ASSERT_EQ(saveProtected("key", "protected"), errSecSuccess);
    EXPECT_EQ(read(query("key", SynchronizableQuery::true_, AuthenticationUI::skip)).second, "plain");
    EXPECT_EQ(
        read(query("key", SynchronizableQuery::absent, AuthenticationUI::skip, evaluatedContext())).second,
        "protected");
}

struct ProtectedReadCase {
    const char* name;
    AuthenticationUI ui;
    // When false, the read still receives a context, but one on which evaluatePolicy was never
    // called.
    bool evaluated;
    OSStatus status;
};

// With skip, an item that would need authentication is treated as if it were not there, while fail
// reports that interaction is needed. The allow case expects the same refusal as fail, although
// the presenter would approve a prompt, so a caller has to evaluate the context before it reads.
// Once that is done, the UI setting no longer changes the outcome for the settings listed.
TEST_F(KeychainTest, ProtectedItemNeedsAnEvaluatedContext) {
    const ProtectedReadCase cases[] = {
        {"skip, fresh context", AuthenticationUI::skip, false, errSecItemNotFound},
        {"fail, fresh context", AuthenticationUI::fail, false, errSecInteractionNotAllowed},
        {"allow, fresh context", AuthenticationUI::allow, false, errSecInteractionNotAllowed},
        {"skip, evaluated", AuthenticationUI::skip, true, errSecSuccess},
        {"fail, evaluated", AuthenticationUI::fail, true, errSecSuccess},
    };
    ASSERT_EQ(saveProtected("secret", "pin-key"), errSecSuccess);
    for (const auto& c : cases) {
        LAContext context = c.evaluated ? evaluatedContext() : LAContext(device);
        auto [status, value] = read(query("secret", SynchronizableQuery::any, c.ui, context));
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(value.has_value(), c.status == errSecSuccess) << c.name;
        if (value) {
            EXPECT_EQ(*value, "pin-key");
        }
    }
    // Attributes alone need no authentication.
    KeychainQuery attributes;
    attributes.account = "secret";
    attributes.returnAttributes = true;
    attributes.authenticationUI = AuthenticationUI::fail;
    EXPECT_EQ(keychain->copyMatching(attributes), errSecSuccess);
    // A context of another device proves nothing here.
    auto otherDevice = std::make_shared<SimulatedDevice>();
    otherDevice->setPromptPresenter(std::make_shared<AlwaysApprove>());
    LAContext foreign(otherDevice);
    // This evaluation is approved as well, so the refusal below can only come from the context
    // belonging to a different device object.
    foreign.evaluatePolicy(LAPolicy::deviceOwnerAuthenticationWithBiometrics, "x", [](bool, auto) {});
    EXPECT_EQ(read(query("secret", SynchronizableQuery::any, AuthenticationUI::fail, foreign)).first,
              errSecInteractionNotAllowed);
}

// After the enrolled set changes, even a successful evaluation no longer opens the old item. How
// this is reported depends on the UI setting: skip hides the item, fail gives errSecAuthFailed.
// The item stays in the store until it is deleted.
TEST_F(KeychainTest, ProtectedItemIsUnreadableAfterEnrolmentChange) {
    ASSERT_EQ(saveProtected("secret", "v"), errSecSuccess);
    LAContext before = evaluatedContext();
    device->changeEnrolledBiometrics();
    EXPECT_EQ(
        read(query("secret", SynchronizableQuery::absent, AuthenticationUI::skip, evaluatedContext())).first,
        errSecItemNotFound);
    EXPECT_EQ(
        read(query("secret", SynchronizableQuery::absent, AuthenticationUI::fail, evaluatedContext())).first,
        errSecAuthFailed);
    // A context evaluated before the change gets no further than one evaluated after it.
    EXPECT_EQ(read(query("secret", SynchronizableQuery::absent, AuthenticationUI::fail, before)).first,
              errSecAuthFailed);
    // Still present for a presence test without a context.
    EXPECT_EQ(read(query("secret", SynchronizableQuery::absent, AuthenticationUI::fail)).first,
              errSecInteractionNotAllowed);
    // A new protected item binds to the new set and reads again.
    ASSERT_EQ(keychain->delete_(query("secret", SynchronizableQuery::absent, AuthenticationUI::allow)),
              errSecSuccess);
    ASSERT_EQ(saveProtected("secret", "v2"), errSecSuccess);
    EXPECT_EQ(
        read(query("secret", SynchronizableQuery::absent, AuthenticationUI::skip, evaluatedContext())).second,
        "v2");
}

TEST_F(KeychainTest, ProtectedItemsGoWithThePasscode) {
    ASSERT_EQ(saveProtected("secret", "v"), errSecSuccess);
    ASSERT_EQ(savePlain("plain", "p"), errSecSuccess);
    device->setPasscodeSet(false);
    EXPECT_EQ(saveProtected("other", "v"), errSecAuthFailed) << "no passcode, no protected item";
    // Setting a passcode again does not bring the item back. The lookup that follows asks for no
    // data, so errSecItemNotFound means that the item is gone and not merely locked.
    device->setPasscodeSet(true);
    KeychainQuery q;
    q.account = "secret";
    q.synchronizable = SynchronizableQuery::any;
    EXPECT_EQ(keychain->copyMatching(q), errSecItemNotFound);
    q.account = "plain";
    EXPECT_EQ(keychain->copyMatching(q), errSecSuccess);
}

// Changing a protected value follows the same rule as reading it: the query for the update must
// carry an evaluated context. The first attempt has none and is refused, the second differs only
// in the context and succeeds.
TEST_F(KeychainTest, ProtectedUpdateNeedsTheSameAuthentication) {
    ASSERT_EQ(saveProtected("secret", "v"), errSecSuccess);
    KeychainAttributesToUpdate change;
    change.valueData = bytesOf("w");
    EXPECT_EQ(keychain->update(query("secret", SynchronizableQuery::absent, AuthenticationUI::fail), change),
              errSecInteractionNotAllowed);
    EXPECT_EQ(
        keychain->update(
            query("secret", SynchronizableQuery::absent, AuthenticationUI::fail, evaluatedContext()), change),
        errSecSuccess);
    EXPECT_EQ(
        read(query("secret", SynchronizableQuery::absent, AuthenticationUI::skip, evaluatedContext())).second,
        "w");
}

TEST_F(KeychainTest, ValuesPersistEncryptedUnderAPrivateKeyFile) {
    const std::string secret = "correct horse battery staple";
    ASSERT_EQ(savePlain("acct", secret), errSecSuccess);
    // This value contains the first one as a prefix, so a single search for the secret covers both
    // items.
    ASSERT_EQ(saveProtected("acct2", secret + "!"), errSecSuccess);
    keychain.reset(); // closes, so the WAL is checkpointed into the main file
    for (const char* name : {"keychain.sqlite", "keychain.sqlite-wal"}) {
        std::string bytes = fileBytes(name);
        EXPECT_EQ(bytes.find(secret), std::string::npos) << name;
        EXPECT_EQ(bytes.find("battery"), std::string::npos) << name;
    }
    // Account names are stored in the clear, and only values are sealed. This also proves that the
    // bytes searched above really hold the saved rows.
    EXPECT_NE(fileBytes("keychain.sqlite").find("acct"), std::string::npos) << "attributes are stored";

    struct stat info {};
    ASSERT_EQ(::stat((folder / "keychain.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    ASSERT_EQ(::stat((folder / "keychain.sqlite").c_str(), &info), 0);
    // Masks out the owner's bits, so the check fails on access for group or others: 0640 & 0077
    // leaves 040, while 0600 leaves 0.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the database is private too";

    // The new store object has to recover the key from the folder, as nothing but the device is
    // carried over from the old one.
    keychain = std::make_unique<Keychain>(folder, device);
    EXPECT_EQ(read(query("acct", SynchronizableQuery::any, AuthenticationUI::skip)).second, secret);
    EXPECT_EQ(
        read(query("acct2", SynchronizableQuery::any, AuthenticationUI::skip, evaluatedContext())).second,
        secret + "!");
}

// Damage to a row must surface as errSecDecode when that row is read, without stopping the store
// from opening. Row b receives a value that the same store sealed properly, so its rejection shows
// that a sealed value is tied to the row it was written for.
TEST_F(KeychainTest, TamperedRowsAreErrorsNotCrashes) {
    ASSERT_EQ(savePlain("a", "value a"), errSecSuccess);
    ASSERT_EQ(savePlain("b", "value b"), errSecSuccess);
    ASSERT_EQ(savePlain("c", "value c"), errSecSuccess);
    keychain.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "keychain.sqlite").c_str(), &db), SQLITE_OK);
    // The edits run in this order for a reason: b takes its copy of c while c is still whole. With
    // the last two swapped, b would receive the two bytes x'0102' and would only repeat the
    // too-short case. In the first edit, substr counts from 1, so bytes 1 to 14 and 16 onwards are
    // kept, byte 15 is replaced and the length stays the same.
    const char* edits[] = {
        // a changed ciphertext byte (one that was zero already would change nothing)
        "UPDATE items SET sealed_value = substr(sealed_value, 1, 14) || "
        "CASE WHEN substr(sealed_value, 15, 1) = x'00' THEN x'01' ELSE x'00' END || substr(sealed_value, 16) "
        "WHERE account = 'a'",
        // one item's sealed value copied into another row
        "UPDATE items SET sealed_value = (SELECT sealed_value FROM items WHERE account = 'c') WHERE account "
        "= 'b'",
        // too short to be a sealed box
        "UPDATE items SET sealed_value = x'0102' WHERE account = 'c'",
    };
    for (const char* sql : edits)
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    keychain = std::make_unique<Keychain>(folder, device);
    for (const char* account : {"a", "b", "c"})
        EXPECT_EQ(read(query(account, SynchronizableQuery::any, AuthenticationUI::skip)).first, errSecDecode)
            << account;
}

TEST_F(KeychainTest, DamagedKeyFileRefusesToOpen) {
    keychain.reset();
    // Five bytes in place of the 32 that a key file holds. The store must throw and not carry on
    // with a fresh key, under which values sealed earlier could no longer be opened.
    std::ofstream(folder / "keychain.key", std::ios::trunc) << "short";
    EXPECT_THROW(Keychain(folder, device), KeychainError);
}

TEST_F(KeychainTest, KeysByTagAndListingAll) {
    PrivateKey key = PrivateKey::generate(KeyType::ecSecPrimeRandom, 256);
    // One key pair is stored twice, with equal label and type, so the tag alone keeps the two
    // items apart. Adding the same tag again is a duplicate.
    for (const char* tag : {"com.example.key.1", "com.example.key.2"}) {
        KeychainItem item;
        item.itemClass = SecClass::key;
        item.applicationTag = bytesOf(tag);
        item.applicationLabel = SHA256::hash(key.publicKey().externalRepresentation()).data();
        item.keyType = KeyType::ecSecPrimeRandom;
        item.accessible = Accessibility::whenPasscodeSetThisDeviceOnly;
        item.valueData = key.pkcs8DER();
        ASSERT_EQ(keychain->add(item), errSecSuccess);
        EXPECT_EQ(keychain->add(item), errSecDuplicateItem);
    }
    KeychainQuery all;
    all.itemClass = SecClass::key;
    all.matchLimit = MatchLimit::all;
    all.returnAttributes = true;
    std::vector<KeychainItem> listed;
    ASSERT_EQ(keychain->copyMatching(all, &listed), errSecSuccess);
    EXPECT_EQ(listed.size(), 2u);
    KeychainQuery byTag;
    byTag.itemClass = SecClass::key;
    byTag.applicationTag = bytesOf("com.example.key.2");
    byTag.keyType = KeyType::ecSecPrimeRandom;
    byTag.returnData = true;
    std::vector<KeychainItem> found;
    ASSERT_EQ(keychain->copyMatching(byTag, &found), errSecSuccess);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(PrivateKey::fromDER(*found[0].valueData).publicKey() == key.publicKey());
    // The tag still matches an item, so the miss shows that all given attributes have to agree.
    byTag.keyType = KeyType::rsa;
    EXPECT_EQ(keychain->copyMatching(byTag), errSecItemNotFound);
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// An identity is never added as such; a query for one joins a certificate and a private key whose
// applicationLabel is equal, here the SHA-256 of the public key. The test goes through the stages
// in turn: certificate alone, key present but locked, unlocked, wrong label, deleted.
TEST_F(KeychainTest, CertificateAndKeyWithTheSameLabelFormAnIdentity) {
    PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    Data publicKeyHash = SHA256::hash(key.publicKey().externalRepresentation()).data();
    // These bytes are not a parseable certificate, so the pairing can rest only on the
    // applicationLabel given with the item.
    Data certificateDer = bytesOf("certificate DER stand-in");

    KeychainItem certificate;
    certificate.itemClass = SecClass::certificate;
    certificate.label = "contract 1";
    certificate.applicationLabel = publicKeyHash;
    certificate.valueData = certificateDer;
    ASSERT_EQ(keychain->add(certificate), errSecSuccess);

    KeychainQuery identity;
    identity.itemClass = SecClass::identity;
    identity.label = "contract 1";
    identity.returnData = true;
    EXPECT_EQ(keychain->copyMatching(identity), errSecItemNotFound) << "no private key yet";

    // The key gets no label of its own, so the "contract 1" in the identity query is matched by
    // the certificate.
    KeychainItem privateKey;
    privateKey.itemClass = SecClass::key;
    privateKey.applicationLabel = publicKeyHash;
    privateKey.applicationTag = bytesOf("tag");
    privateKey.keyType = KeyType::rsa;
    privateKey.accessControl = SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                                        AccessControlFlags::biometryCurrentSet);
    privateKey.valueData = key.pkcs8DER();
    ASSERT_EQ(keychain->add(privateKey), errSecSuccess);

    // The key's protection governs the identity.
    identity.authenticationUI = AuthenticationUI::fail;
    EXPECT_EQ(keychain->copyMatching(identity), errSecInteractionNotAllowed);
    identity.authenticationContext = evaluatedContext();
    std::vector<KeychainItem> found;
    ASSERT_EQ(keychain->copyMatching(identity, &found), errSecSuccess);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].itemClass, SecClass::identity);
    EXPECT_EQ(found[0].label, "contract 1");
    // The two halves arrive in separate fields: the certificate in certificateData, the private
    // key in valueData.
    EXPECT_EQ(found[0].certificateData, certificateDer);
    ASSERT_TRUE(found[0].valueData);
    EXPECT_TRUE(PrivateKey::fromDER(*found[0].valueData).publicKey() == key.publicKey());

    identity.label = "contract 2";
    EXPECT_EQ(keychain->copyMatching(identity), errSecItemNotFound);
    identity.label = "contract 1";
    EXPECT_EQ(keychain->delete_(identity), errSecSuccess);
    KeychainQuery anyKey;
    anyKey.itemClass = SecClass::key;
    EXPECT_EQ(keychain->copyMatching(anyKey), errSecItemNotFound) << "deleting an identity removes its key";
}

// Odd-numbered threads use the second store and even ones the fixture's, so each object is shared
// by two threads while both work on the same folder. Account names such as "t1-7" are unique,
// which means that a failed add cannot be a mere duplicate.
TEST_F(KeychainTest, ConcurrentUseFromThreadsAndASecondOpenStore) {
    Keychain second(folder, device);
    constexpr int threads = 4, perThread = 20;
    std::vector<std::thread> workers;
    std::atomic<int> failures = 0;
    // The thread number is captured by value because the loop variable moves on while the worker
    // runs. Everything else is taken by reference and outlives the workers, as they are joined
    // before the checks.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            Keychain& store = t % 2 ? second : *keychain;
            for (int i = 0; i < perThread; ++i) {
                KeychainItem item;
                item.account = "t" + std::to_string(t) + "-" + std::to_string(i);
                item.valueData = bytesOf(*item.account);
                if (store.add(item) != errSecSuccess)
                    ++failures;
                KeychainQuery q;
                q.account = item.account;
                q.returnData = true;
                std::vector<KeychainItem> out;
                // The second condition is evaluated only after a successful status, so at(0) is
                // not reached on a failed lookup.
                if (store.copyMatching(q, &out) != errSecSuccess || out.at(0).valueData != item.valueData)
                    ++failures;
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(failures, 0);
    KeychainQuery all;
    all.matchLimit = MatchLimit::all;
    all.returnAttributes = true;
    std::vector<KeychainItem> listed;
    ASSERT_EQ(keychain->copyMatching(all, &listed), errSecSuccess);
    // All 4 * 20 = 80 items must be visible through the first store, including the 40 that were
    // written through the second.
    EXPECT_EQ(listed.size(), std::size_t(threads * perThread));
}

} // namespace
} // namespace hvk
