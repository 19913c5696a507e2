/*
 * Runs the store against a keychain in a temporary folder and a simulated device whose prompt
 * answers are scripted. GoogleTest makes a new fixture for each test, so the tests can reuse the
 * same key without seeing each other's items. They follow plain and protected items through
 * saving, reading, replacing and deleting, and change the device state in between to see which
 * reads stop working.
 */
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelCore/Storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace hvk {
namespace {

// Two different values, so that a read shows which of two writes it got.
const Data secret = dataFromString("0123-secret");
const Data other = dataFromString("other");

class SecureLocalStoreTest : public ::testing::Test {
protected:
    // Must stay declared before the store: members are initialised in this order, and makeStore
    // uses the fixture's keychain and device.
    fixtures::StorageFixture fixture;
    SecureLocalStore store = fixture.makeStore();
};

TEST_F(SecureLocalStoreTest, PlainItemRoundTrip) {
    EXPECT_FALSE(store.exists("key"));
    EXPECT_FALSE(store.load("key"));
    EXPECT_EQ(store.save("key", secret), errSecSuccess);
    // The comparison is with an optional, so a missing item fails here as well as a wrong value.
    EXPECT_EQ(store.load("key"), secret);
    EXPECT_TRUE(store.exists("key"));
    EXPECT_FALSE(store.existsProtected("key"));
    EXPECT_EQ(store.save("key", other), errSecSuccess); // replaces
    EXPECT_EQ(store.load("key"), other);
    EXPECT_FALSE(store.load("Key")); // letter case makes another key
    EXPECT_EQ(store.save("Key", secret), errSecSuccess);
    EXPECT_EQ(store.load("key"), other);
}

TEST_F(SecureLocalStoreTest, PlainItemsStayOnThisDevice) {
    ASSERT_EQ(store.save("key", secret), errSecSuccess);
    KeychainQuery q;
    q.account = "key";
    // Matches synchronizable and local items alike. A query limited to local items would miss a
    // synchronizable one instead of exposing it.
    q.synchronizable = SynchronizableQuery::any;
    q.returnAttributes = true;
    std::vector<KeychainItem> items;
    ASSERT_EQ(fixture.keychain->copyMatching(q, &items), errSecSuccess);
    ASSERT_EQ(items.size(), 1u);
    // Two separate conditions: the item is not marked for synchronization, and its accessibility
    // class is one bound to this device.
    EXPECT_FALSE(items[0].synchronizable);
    EXPECT_TRUE(isThisDeviceOnly(items[0].accessible));
}

TEST_F(SecureLocalStoreTest, ProtectedItemNeedsEvaluatedBiometrics) {
    ASSERT_EQ(store.saveProtected("key", secret), errSecSuccess);
    EXPECT_FALSE(store.load("key"));  // never through the plain read
    EXPECT_TRUE(store.exists("key")); // present without asking
    EXPECT_TRUE(store.existsProtected("key"));
    // This context is new and was never evaluated, so the read gives none and does not start a
    // prompt itself.
    EXPECT_FALSE(store.loadProtected("key", LAContext(fixture.device))); // not evaluated
    EXPECT_EQ(store.loadProtected("key", fixture.evaluatedContext()), secret);
    // The single request comes from evaluatedContext. The plain read, both existence checks and
    // the read with the unevaluated context added none.
    EXPECT_TRUE(fixture.prompt->requests().size() == 1u);
}

TEST_F(SecureLocalStoreTest, FailedPromptReadsNothing) {
    ASSERT_EQ(store.saveProtected("key", secret), errSecSuccess);
    // The answer has to be scripted first, because evaluatedContext starts the evaluation and
    // waits for its result before it returns.
    fixture.prompt->answerNext(BiometricPromptResult::failed);
    EXPECT_FALSE(store.loadProtected("key", fixture.evaluatedContext()));
}

TEST_F(SecureLocalStoreTest, ChangedBiometricsMakeProtectedItemUnreadableButPresent) {
    ASSERT_EQ(store.saveProtected("key", secret), errSecSuccess);
    // The order matters: the item is bound to the biometrics enrolled when it was saved. No
    // failing answer is scripted, so the missing value below comes from the changed enrolment and
    // not from the prompt.
    fixture.device->changeEnrolledBiometrics();
    EXPECT_FALSE(store.loadProtected("key", fixture.evaluatedContext()));
    EXPECT_TRUE(store.existsProtected("key")); // authentication failed still counts as present
}

TEST_F(SecureLocalStoreTest, ProtectedItemNeedsAPasscode) {
    // The fixture starts with a passcode, so it has to be taken away before the save.
    fixture.device->setPasscodeSet(false);
    EXPECT_NE(store.saveProtected("key", secret), errSecSuccess);
    // A refused save must not leave an item of either kind behind.
    EXPECT_FALSE(store.exists("key"));
}

TEST_F(SecureLocalStoreTest, KindsReplaceEachOther) {
    // First a plain item over a protected one, then the reverse. Without the replacement, one key
    // could hold two values, and the result would depend on which read was used.
    ASSERT_EQ(store.saveProtected("key", secret), errSecSuccess);
    ASSERT_EQ(store.save("key", other), errSecSuccess);
    EXPECT_FALSE(store.existsProtected("key"));
    EXPECT_EQ(store.load("key"), other);

    ASSERT_EQ(store.saveProtected("key", secret), errSecSuccess);
    EXPECT_FALSE(store.load("key"));
    EXPECT_TRUE(store.existsProtected("key"));
}

TEST_F(SecureLocalStoreTest, DeleteProtectedLeavesPlainItems) {
    ASSERT_EQ(store.save("plain", secret), errSecSuccess);
    store.deleteProtected("plain");
    EXPECT_EQ(store.load("plain"), secret);
    store.delete_("plain");
    EXPECT_FALSE(store.exists("plain"));

    ASSERT_EQ(store.saveProtected("protected", secret), errSecSuccess);
    store.deleteProtected("protected");
    EXPECT_FALSE(store.exists("protected"));
    // Stored again because the previous deletion removed it; delete_ has to work on this kind too.
    ASSERT_EQ(store.saveProtected("protected", secret), errSecSuccess);
    store.delete_("protected");
    EXPECT_FALSE(store.exists("protected"));
}

TEST_F(SecureLocalStoreTest, ValuesAreNotStoredInTheClear) {
    // A long, distinctive text, so that a hit in the files cannot be chance.
    const Data marker = dataFromString("CLEARTEXT-MARKER-4711");
    ASSERT_EQ(store.save("key", marker), errSecSuccess);
    ASSERT_EQ(store.saveProtected("key2", marker), errSecSuccess);
    // The fixture's keychain is created on this folder, so the scan covers the files written for
    // the plain and the protected item.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture.folder.path())) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("CLEARTEXT-MARKER-4711"), std::string::npos) << entry.path();
    }
}

TEST_F(SecureLocalStoreTest, AccessControlAndBiometryAvailability) {
    SecAccessControl control = store.accessControl();
    EXPECT_EQ(control.protection(), Accessibility::whenPasscodeSetThisDeviceOnly);
    EXPECT_TRUE(control.bindsBiometrySet());
    EXPECT_TRUE(store.isBiometryAvailable());
    // The same store object now answers differently, so availability is asked for on each call and
    // not remembered from construction.
    fixture.device->setBiometricsEnrolled(false);
    EXPECT_FALSE(store.isBiometryAvailable());
}

} // namespace
} // namespace hvk
