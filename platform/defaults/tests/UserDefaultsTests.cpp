/*
 * Exercises the key-value store end to end on real folders under /tmp, from typed reads down to
 * file modes and raw bytes. Most tests share a fixture that opens a DefaultsStore on a fresh
 * folder; UserDefaults objects then read and write through that store, and several tests open
 * another store on the same folder to see what really reached the disk. Two tests go beneath the
 * public interface, editing rows with SQLite or passing bytes to the decoder. The test of the
 * standard instance works without the fixture and must set its environment variable before the
 * shared store is first used.
 */
#include "defaults/UserDefaults.h"

#include "PropertyCoding.h"

#include <gtest/gtest.h>

#include "security_testing/FileModes.h"
#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hvk {
namespace {

// Gives each test its own folder and store, so keys written by one test cannot show up in another.
class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/hvk-defaults-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        store = std::make_shared<DefaultsStore>(folder);
    }
    void TearDown() override {
        // The fixture lets go of its store before the folder under it is deleted.
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::shared_ptr<DefaultsStore> store;
};

// Values that a careless encoding would change. The integer is -(2^53 + 1), which a double cannot
// hold exactly, so passing it through one would alter it; the text has quotes, a newline and a
// non-ASCII letter, the data includes bytes 0 and 255, and the date has a fraction of a second.
PropertyValue sampleOfEveryKind() {
    PropertyDictionary nested{{"flag", true}, {"list", std::vector<std::string>{"a", "b"}}};
    return PropertyDictionary{
        {"bool", false},
        {"int", std::int64_t(-9007199254740993)},
        {"double", 0.1},
        {"string", "Grüezi \"quoted\"\n"},
        {"date", Date::fromTimeIntervalSince1970(1700000000.25)},
        {"data", Data{0, 1, 2, 255}},
        {"empty array", PropertyArray{}},
        {"nested", nested},
    };
}

TEST_F(UserDefaultsTest, EveryKindRoundTripsAndPersistsAcrossReopen) {
    const std::pair<std::string, PropertyValue> values[] = {
        {"true", true},
        {"false", false},
        {"int max", std::numeric_limits<std::int64_t>::max()},
        {"int min", std::numeric_limits<std::int64_t>::min()},
        {"double", -1.5e-300},
        {"string", "text"},
        {"empty string", ""},
        {"date", Date::fromTimeIntervalSinceReferenceDate(-12.5)},
        {"data", Data{}},
        {"strings", std::vector<std::string>{"x", "", "z"}},
        {"everything", sampleOfEveryKind()},
    };
    {
        // The first loop writes everything before the second reads, so a value overwritten by a
        // later key would be noticed too.
        UserDefaults defaults(store);
        for (const auto& [key, value] : values)
            defaults.set(value, key);
        for (const auto& [key, value] : values)
            EXPECT_EQ(defaults.object(key), value) << key;
    }
    // The right side is built first, so the new store opens while the fixture still holds the old
    // one. What it returns must come from the folder, not from the first object's memory.
    store = std::make_shared<DefaultsStore>(folder);
    UserDefaults reopened(store);
    for (const auto& [key, value] : values)
        EXPECT_EQ(reopened.object(key), value) << key;
    EXPECT_EQ(reopened.stringArray("strings"), (std::vector<std::string>{"x", "", "z"}));
    EXPECT_EQ(reopened.date("date"), Date::fromTimeIntervalSinceReferenceDate(-12.5));
    EXPECT_EQ(reopened.integer("int min"), std::numeric_limits<std::int64_t>::min());
}

// One stored value and what each typed getter must make of it; nullopt in stored means the key has
// no value.
struct ReadCase {
    const char* name;
    std::optional<PropertyValue> stored;
    bool asBool;
    std::int64_t asInteger;
    std::optional<std::string> asString;
};

TEST_F(UserDefaultsTest, TypedReadsOfWhatIsStored) {
    // The getters convert independently. The double 2.9 is cut to 2 rather than rounded, 1e300 is
    // clamped to the largest integer, and the text YES counts as true yet gives 0 as an integer.
    // Dates and arrays do not convert, so they read as false, 0 and no text.
    const ReadCase cases[] = {
        {"missing", std::nullopt, false, 0, std::nullopt},
        {"true", true, true, 1, std::nullopt},
        {"zero", 0, false, 0, "0"},
        {"three", 3, true, 3, "3"},
        {"double", 2.9, true, 2, "2.9"},
        {"huge double", 1e300, true, std::numeric_limits<std::int64_t>::max(), "1e+300"},
        {"text YES", "YES", true, 0, "YES"},
        {"text number", "42", true, 42, "42"},
        {"text other", "hello", false, 0, "hello"},
        {"date", Date(), false, 0, std::nullopt},
        {"array", PropertyArray{1}, false, 0, std::nullopt},
    };
    UserDefaults defaults(store);
    for (const auto& c : cases) {
        defaults.set(c.stored, c.name);
        EXPECT_EQ(defaults.boolean(c.name), c.asBool) << c.name;
        EXPECT_EQ(defaults.integer(c.name), c.asInteger) << c.name;
        EXPECT_EQ(defaults.string(c.name), c.asString) << c.name;
        EXPECT_EQ(defaults.object(c.name).has_value(), c.stored.has_value()) << c.name;
    }
    // A list with one element of another kind is refused as a whole by stringArray, while array
    // still returns it.
    defaults.set(PropertyArray{"a", 1}, "mixed");
    EXPECT_FALSE(defaults.stringArray("mixed")) << "not every element is a text";
    EXPECT_TRUE(defaults.array("mixed"));
    // Uses the integer 3 that the loop above left under this key: it becomes a text on request,
    // but not a date or data.
    EXPECT_FALSE(defaults.date("three"));
    EXPECT_FALSE(defaults.data("three"));
}

TEST_F(UserDefaultsTest, SuitesAreSeparateAndRemovable) {
    UserDefaults standard(store);
    auto a = UserDefaults::suite(store, "com.solvaring.vestrel.A");
    auto b = UserDefaults::suite(store, "com.solvaring.vestrel.B");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(UserDefaults::suite(store, ""));
    a->set(std::vector<std::string>{"acc1"}, "persistedSelectedSliderElements");
    standard.set(5, "appPinTryCount");
    EXPECT_FALSE(b->object("persistedSelectedSliderElements"));
    EXPECT_FALSE(standard.object("persistedSelectedSliderElements"));
    EXPECT_FALSE(a->object("appPinTryCount"));
    // Exactly one entry, so neither the other suite's keys nor the standard domain's leak into the
    // dictionary.
    EXPECT_EQ(a->dictionaryRepresentation().size(), 1u);

    b->set(true, "x");
    // Called on the standard object but aimed at another domain by name; the checks below make
    // sure that only suite A loses its values.
    standard.removePersistentDomain("com.solvaring.vestrel.A");
    EXPECT_FALSE(a->object("persistedSelectedSliderElements"));
    EXPECT_TRUE(b->boolean("x"));
    EXPECT_EQ(standard.integer("appPinTryCount"), 5);
    standard.removeObject("appPinTryCount");
    EXPECT_FALSE(standard.object("appPinTryCount"));
    standard.removeObject("never there"); // harmless
}

// Registered values are a fallback beneath stored ones. With 7 registered and 1 stored for count,
// the standard domain reads 1, while suite s, which stored nothing, reads 7.
TEST_F(UserDefaultsTest, RegisteredValuesFillOnlyMissingKeys) {
    UserDefaults defaults(store);
    defaults.register_({{"offline_mode", true}, {"count", 7}});
    defaults.set(1, "count");
    EXPECT_TRUE(defaults.boolean("offline_mode"));
    EXPECT_EQ(UserDefaults::suite(store, "s")->integer("count"), 7) << "every domain falls back to them";
    // A second store on the same folder sees no registered value, so registration has to be
    // repeated for each store object.
    EXPECT_FALSE(UserDefaults(std::make_shared<DefaultsStore>(folder)).object("offline_mode"))
        << "not persisted";
    EXPECT_EQ(defaults.integer("count"), 1);
    auto all = defaults.dictionaryRepresentation();
    EXPECT_EQ(all.at("count"), PropertyValue(1));
    EXPECT_EQ(all.at("offline_mode"), PropertyValue(true));
}

TEST_F(UserDefaultsTest, ChangeHandlersHearWritesAndRemovals) {
    std::vector<std::pair<std::string, std::string>> heard;
    // The handler captures the local list by reference, so it must be removed before this test
    // returns.
    int token = store->addChangeHandler(
        [&](const std::string& d, const std::string& k) { heard.emplace_back(d, k); });
    UserDefaults defaults(store);
    auto suite = UserDefaults::suite(store, "s");
    defaults.set(1, "k");
    suite->set("v", "k2");
    suite->removeObject("k2");
    suite->removeObject("k2"); // nothing to remove, nothing to hear
    // The suite has no keys left by now, yet removing the domain is still reported, once for the
    // whole domain and not per key.
    defaults.removePersistentDomain("s");
    store->removeChangeHandler(token);
    defaults.set(2, "k");
    // Four entries: the first write, the suite's write and removal, and the domain removal. The
    // repeated removal and the write after removeChangeHandler add none.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "k"}, {"s", "k2"}, {"s", "k2"}, {"s", ""}};
    EXPECT_EQ(heard, expected);
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    constexpr int threads = 4, perThread = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([this, t] {
            // Threads 0 and 2 share one suite and 1 and 3 the other, so writers compete both
            // within a domain and across domains. The thread number in each key keeps them from
            // overwriting one another.
            auto suite = UserDefaults::suite(store, "suite" + std::to_string(t % 2));
            for (int i = 0; i < perThread; ++i) {
                std::string key = "k" + std::to_string(t) + "-" + std::to_string(i);
                suite->set(i, key);
                EXPECT_EQ(suite->integer(key), i);
            }
        });
    for (auto& w : workers)
        w.join();
    auto even = UserDefaults::suite(store, "suite0"), odd = UserDefaults::suite(store, "suite1");
    // 4 threads with 50 keys each must leave 200 entries, 100 in either suite.
    EXPECT_EQ(even->dictionaryRepresentation().size() + odd->dictionaryRepresentation().size(),
              std::size_t(threads * perThread));
}

TEST_F(UserDefaultsTest, DamagedStoredValuesReadAsMissing) {
    UserDefaults defaults(store);
    defaults.set("ok", "good");
    // The rows must exist first: an UPDATE that matches no row still returns SQLITE_OK, and the
    // edits below would then do nothing. The valid 1 also differs from the 0 expected later, so an
    // edit without effect would fail the test.
    for (const char* key : {"truncated", "bad tag", "huge length", "trailing"})
        defaults.set(1, key);
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "defaults.sqlite").c_str(), &db), SQLITE_OK);
    const char* edits[] = {
        "UPDATE defaults SET value = x'0200' WHERE key = 'truncated'",
        "UPDATE defaults SET value = x'63' WHERE key = 'bad tag'",
        "UPDATE defaults SET value = x'04ffffffff41' WHERE key = 'huge length'",
        "UPDATE defaults SET value = x'0100' WHERE key = 'trailing'",
    };
    for (const char* sql : edits)
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    store = std::make_shared<DefaultsStore>(folder);
    UserDefaults reopened(store);
    for (const char* key : {"truncated", "bad tag", "huge length", "trailing"}) {
        EXPECT_FALSE(reopened.object(key)) << key;
        EXPECT_EQ(reopened.integer(key), 0) << key;
    }
    EXPECT_EQ(reopened.string("good"), "ok");
    // Only the intact key is listed; damaged rows are left out here as well, and do not make the
    // whole read fail.
    EXPECT_EQ(reopened.dictionaryRepresentation().size(), 1u);
}

using fixtures::modeOf;
using fixtures::UmaskScope;

TEST_F(UserDefaultsTest, FolderAndFilesAreTheOwnersAloneWhateverTheUmask) {
    // Mask 0 removes nothing, so wide modes asked for at creation would stay wide. Mask 0277 also
    // takes the owner's write bit, turning a requested 0600 into 0400, so the right modes cannot
    // come from the creation call alone.
    for (const mode_t mask : {mode_t(022), mode_t(0), mode_t(0277)}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        // Neither level exists yet, so the store has to create both. The mask appears in decimal:
        // 022 gives data-18.
        const auto data = folder / ("data-" + std::to_string(mask)) / "hvk";
        UmaskScope umask(mask);
        // Kept in a variable so the store stays open during the listing; SQLite normally deletes
        // the WAL and its index when the last connection closes.
        auto fresh = std::make_shared<DefaultsStore>(data);
        UserDefaults(fresh).set(PropertyValue("value"), "key"); // the WAL and its index exist from here
        EXPECT_EQ(modeOf(data), 0700u);
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            names.insert(entry.path().filename().string());
            EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
        }
        EXPECT_EQ(names,
                  (std::set<std::string>{"defaults.sqlite", "defaults.sqlite-wal", "defaults.sqlite-shm"}));
    }
}

TEST_F(UserDefaultsTest, FilesLeftWideByEarlierVersionsAreNarrowed) {
    store.reset();
    // SQLite itself narrows only an empty WAL, so this one is not.
    std::ofstream(folder / "defaults.sqlite-wal") << "x";
    for (const char* name : {"defaults.sqlite", "defaults.sqlite-wal"})
        ASSERT_EQ(::chmod((folder / name).c_str(), 0644), 0) << name;
    store = std::make_shared<DefaultsStore>(folder);
    // The store must also still work: the stray byte in the WAL may not prevent a write or a read.
    UserDefaults(store).set(PropertyValue(true), "key");
    EXPECT_TRUE(UserDefaults(store).boolean("key"));
    // Covers each file now in the folder, including those created after the chmod.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
}

TEST(UserDefaultsStandard, LivesInTheDataFolder) {
    char pattern[] = "/tmp/hvk-defaults-home-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    ::setenv("XDG_DATA_HOME", pattern, 1); // before the first use of the shared store
    // Stored as text, so the boolean read below also goes through the text conversion.
    UserDefaults::standard().set("yes", "firstRunDefaultsKey");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(pattern) / "hvk" / "defaults.sqlite"));
    EXPECT_TRUE(UserDefaults::standard().boolean("firstRunDefaultsKey"));
    EXPECT_EQ(DefaultsStore::shared(), DefaultsStore::shared());
    std::filesystem::remove_all(pattern);
}

// The loop builds 10,000 nested arrays out of just 50,001 bytes, so a small input could exhaust
// the stack of a decoder without a depth limit. Three levels must still pass, or the limit would
// refuse ordinary values.
TEST(PropertyCoding, DeepNestingIsRefusedNotRecursedForever) {
    Data deep;
    for (int i = 0; i < 10000; ++i)
        deep.insert(deep.end(), {7, 0, 0, 0, 1}); // arrays of one element
    deep.push_back(1);
    EXPECT_FALSE(defaults_detail::decode(deep));
    PropertyValue shallow = PropertyArray{PropertyArray{PropertyArray{true}}};
    EXPECT_EQ(defaults_detail::decode(defaults_detail::encode(shallow)), shallow);
}

} // namespace
} // namespace hvk
