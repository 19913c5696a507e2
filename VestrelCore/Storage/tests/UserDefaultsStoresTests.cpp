/*
 * Tests the typed single-key store and the client of closures on a defaults store in a temporary
 * folder, so the real user defaults are not touched. Several tests write through one handle and
 * read through another, which shows that the state lives in the shared store and not in the
 * handle. Others put values of the wrong type under a key and expect none. The last test needs no
 * storage, since it covers the mock.
 */
#include "VestrelCore/Storage/PersistenceKeys.h"
#include "VestrelCore/Storage/UnsecureLocalStore.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class UserDefaultsStores : public ::testing::Test {
protected:
    // Declared before the store, which needs its path. Members are destroyed in reverse order, so
    // the fixture lets go of the store before the folder is removed.
    ScopedTemporaryDirectory folder{"defaults"};
    std::shared_ptr<DefaultsStore> store = std::make_shared<DefaultsStore>(folder.path());
};

TEST_F(UserDefaultsStores, SuitesAreSeparatePerContract) {
    // Both stores use the same key, so only the suite name keeps them apart.
    const std::string key(PersistenceKeys::persistedSelectedSliderElements);
    UnsecureLocalStore<std::vector<std::string>> a(key, userDefaults("A", store));
    UnsecureLocalStore<std::vector<std::string>> b(key, userDefaults("B", store));
    EXPECT_EQ(a.defaults().domainName(), "com.solvaring.vestrel.A");
    a.setValue(std::vector<std::string>{"acc-1", "acc-2"});
    EXPECT_EQ(a.value(), (std::vector<std::string>{"acc-1", "acc-2"}));
    EXPECT_FALSE(b.value());
    // A handle made without a suite must not see the value either.
    EXPECT_FALSE(UserDefaults(store).object(key));
    // Another handle on the same suite sees the write at once.
    EXPECT_TRUE((UnsecureLocalStore<std::vector<std::string>>(key, userDefaults("A", store)).value()));
}

TEST_F(UserDefaultsStores, WritingNoneRemovesTheKeyAndOtherTypesReadAsNone) {
    UnsecureLocalStore<std::vector<std::string>> shortcuts(
        std::string(PersistenceKeys::persistedSelectedShortcuts), userDefaults("C", store));
    shortcuts.setValue(std::vector<std::string>{"//payments"});
    shortcuts.setValue(std::nullopt);
    EXPECT_FALSE(shortcuts.value());
    // value() gives none for a missing key and for a value of the wrong type. Only the look at the
    // raw object proves that the key was removed.
    EXPECT_FALSE(shortcuts.defaults().object(shortcuts.key()));

    UserDefaults suite = userDefaults("C", store);
    suite.set(PropertyValue("not a list"), shortcuts.key());
    EXPECT_FALSE(shortcuts.value());
    // One element of another type makes the whole list read as none; the result is not a shortened
    // list with just "a".
    suite.set(PropertyValue(PropertyArray{PropertyValue("a"), PropertyValue(std::int64_t(1))}),
              shortcuts.key());
    EXPECT_FALSE(shortcuts.value());
    // The type belongs to the handle, not to the key: the key that held a list now serves a bool.
    UnsecureLocalStore<bool> flag(shortcuts.key(), suite);
    suite.set(PropertyValue(true), shortcuts.key());
    EXPECT_EQ(flag.value(), true);
}

TEST_F(UserDefaultsStores, LiveClientMarkers) {
    auto client = UserDefaultsClient::live(UserDefaults(store));
    // The first call sets the marker itself, so the second one returns true with no write in
    // between.
    EXPECT_FALSE(client.hasAppBeenStartedBefore());
    EXPECT_TRUE(client.hasAppBeenStartedBefore());
    // A second DefaultsStore on the same folder plays the part of a new process, so the marker
    // must have reached the disk and not just the first store's memory.
    EXPECT_TRUE(UserDefaultsClient::live(UserDefaults(std::make_shared<DefaultsStore>(folder.path())))
                    .hasAppBeenStartedBefore()); // also after a restart

    // A missing count also reads as 0, so the count cannot tell "never set" from "reset". The
    // marker can: it is false here and true after the reset below.
    EXPECT_EQ(client.appPinTryCount(), 0);
    EXPECT_FALSE(client.hasUserAuthenticatedBefore());
    client.appPinTryCountSet(2);
    EXPECT_EQ(client.appPinTryCount(), 2);
    client.appPinTryCountReset();
    EXPECT_EQ(client.appPinTryCount(), 0);
    EXPECT_TRUE(client.hasUserAuthenticatedBefore());

    EXPECT_FALSE(client.getTermsConditionsVersion());
    client.setTermsConditionsVersion(3);
    EXPECT_EQ(client.getTermsConditionsVersion(), 3);

    EXPECT_FALSE(client.getLetterOrderDate());
    client.setLetterOrderDate(Date::fromTimeIntervalSinceReferenceDate(1000));
    EXPECT_EQ(client.getLetterOrderDate(), Date::fromTimeIntervalSinceReferenceDate(1000));
    client.deleteLetterOrderDate();
    EXPECT_FALSE(client.getLetterOrderDate());

    EXPECT_FALSE(client.getAppReactivationAfterDeviceChange());
    // Uses false on purpose: a getter that confused false with a missing value would pass with
    // true.
    client.setAppReactivationAfterDeviceChange(false);
    EXPECT_EQ(client.getAppReactivationAfterDeviceChange(), false);
}

TEST_F(UserDefaultsStores, StoredValuesOfAnotherTypeReadAsNone) {
    UserDefaults defaults(store);
    // These literals repeat the client's private key names and must change with them. With a stale
    // name the getters would find no value at all, and the test would still pass without checking
    // the types.
    defaults.set(PropertyValue("3"), "termsConditionsVersion");
    // An integer 1 is not accepted as true.
    defaults.set(PropertyValue(std::int64_t(1)), "appReactivationDeviceChange");
    defaults.set(PropertyValue("2024-01-01"), "letterOrderDate");
    auto client = UserDefaultsClient::live(defaults);
    EXPECT_FALSE(client.getTermsConditionsVersion());
    EXPECT_FALSE(client.getAppReactivationAfterDeviceChange());
    EXPECT_FALSE(client.getLetterOrderDate());
}

TEST(UserDefaultsClientMock, FixedAnswers) {
    auto mock = UserDefaultsClient::mock();
    // The values 5 and 9 are dropped: the reads below still give 0 for both.
    mock.appPinTryCountSet(5);
    mock.setTermsConditionsVersion(9);
    EXPECT_TRUE(mock.hasAppBeenStartedBefore());
    EXPECT_TRUE(mock.hasUserAuthenticatedBefore());
    EXPECT_EQ(mock.appPinTryCount(), 0);
    EXPECT_EQ(mock.getTermsConditionsVersion(), 0);
    EXPECT_EQ(mock.getAppReactivationAfterDeviceChange(), true);
    EXPECT_TRUE(mock.getLetterOrderDate());
}

} // namespace
} // namespace hvk
