/*
 * Checks how texts are found: parsing of strings files, the choice of a language folder for each
 * bundle, the fallback from the main table to the core table to the key, and the accessors on top.
 * The loader tests write small bundles into a temporary folder, while the shipped-text tests read
 * the resources of the source tree. The accessor tests replace the process-wide tables and the
 * current locale, so their fixture restores the tables and clears the locale afterwards. An
 * accessor without arguments keeps its first text for the whole process, so a test that needs a
 * certain text from one has to be its first reader.
 */
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/L10n/TextTables.h"
#include "foundation/TemporaryDirectory.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace hvk {
namespace {

namespace fs = std::filesystem;

// An initializer list of one pair type does not convert to a list of another, so the const key
// here has to match what `Entries` is built from.
StringsTable table(std::initializer_list<std::pair<const std::string, std::string>> entries) {
    return StringsTable(StringsTable::Entries(entries));
}

// Makes the parent folders first, because an ofstream creates a file but no folder. Binary mode
// keeps bytes and line ends as given. An existing file is replaced, which the test that changes
// tables on disk relies on, and the temporary stream closes the file before the function returns.
void write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// ---- the lookup's fallbacks ----

struct FallbackCase {
    // Becomes part of the test's name, so it has to be unique in the list and may hold only
    // letters, digits and underscores.
    const char* name;
    // None leaves the key out of the table, while an empty string enters the key with an empty
    // text. The cases below need the two kept apart.
    std::optional<std::string> core;
    std::optional<std::string> main;
    std::string key;
    std::vector<TextArgument> arguments;
    std::string expected;
};

class TextFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

// Tables and locale are handed to the lookup directly, so a case needs neither the shared tables
// nor the current locale.
TEST_P(TextFallbackTest, FollowsTheTables) {
    const auto& c = GetParam();
    TextTables tables;
    StringsTable::Entries core, main;
    if (c.core)
        core.emplace(c.key, *c.core);
    if (c.main)
        main.emplace(c.key, *c.main);
    tables.core = StringsTable(core);
    tables.main = StringsTable(main);
    EXPECT_EQ(lookupText(c.key, c.arguments, tables, Locale("en_US")), c.expected);
}

using Args = std::vector<TextArgument>;

// The main table wins whenever it holds the key, even with an empty text, while an empty core text
// counts as missing and gives the key. Whatever was found, or the key itself, is then formatted:
// `generic_selected_voice %lld` with 3 gives `generic_selected_voice 3`, and `100%%` becomes
// `100%` although there is no argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFallbackTest,
    ::testing::Values(
        FallbackCase{"bothTablesMainWins", "Core", "Bank", "generic_ok", {}, "Bank"},
        FallbackCase{"coreOnly", "Core", std::nullopt, "generic_ok", {}, "Core"},
        FallbackCase{"mainOnly", std::nullopt, "Bank", "generic_ok", {}, "Bank"},
        FallbackCase{"neitherGivesKey", std::nullopt, std::nullopt, "generic_ok", {}, "generic_ok"},
        FallbackCase{"neitherFormatsKey", std::nullopt, std::nullopt, "generic_selected_voice %lld",
                     Args{std::int64_t(3)}, "generic_selected_voice 3"},
        FallbackCase{"emptyCoreGivesKey", "", std::nullopt, "generic_ok", {}, "generic_ok"},
        FallbackCase{"emptyMainGivesEmpty", "Core", "", "generic_ok", {}, ""},
        FallbackCase{"emptyMainOverEmptyCore", "", "", "generic_ok", {}, ""},
        FallbackCase{"staticDoubledPercent", "100%%", std::nullopt, "generic_ok", {}, "100%"},
        FallbackCase{"formatFromMain", "Core %@", "Bank %@", "generic_amount_voice %@",
                     Args{std::string("CHF 5")}, "Bank CHF 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- strings files ----

TEST(StringsTable, ReadsEntriesCommentsAndEscapes) {
    // The text opens with a UTF-8 byte order mark, which must neither count as an error nor become
    // part of the first key.
    const auto parsed = StringsTable::parse("\xEF\xBB\xBF/* header\n over lines */\n"
                                            "\"a\" = \"x\";  // trailing\n"
                                            "\"b %@\"=\"say \\\"%@\\\"\\n\\t\\\\\";\n"
                                            "\"c\" = \"\\u00FCber\";\n"
                                            "\"a\" = \"last wins\";\n"
                                            "\"empty\" = \"\";\n",
                                            "t.strings");
    // Five entries are written, but `a` comes twice, so four remain and the later text of `a`
    // replaces the earlier one.
    ASSERT_EQ(parsed.size(), 4u);
    EXPECT_EQ(*parsed.text("a"), "last wins");
    EXPECT_EQ(*parsed.text("b %@"), "say \"%@\"\n\t\\");
    // The literal is split because a hex escape takes in all hex digits that follow, and the `b`
    // and `e` of `ber` are such digits.
    EXPECT_EQ(*parsed.text("c"), "\xC3\xBC"
                                 "ber");
    // An empty text is still an entry and gives a pointer to an empty string; a null pointer
    // stands for an absent key.
    EXPECT_EQ(*parsed.text("empty"), "");
    EXPECT_EQ(parsed.text("missing"), nullptr);
}

TEST(StringsTable, BrokenFilesNameFileAndLine) {
    struct Row {
        const char* text;
        int line;
    };
    for (const Row& row : {Row{"\"a\" = \"x\"\n\"b\" = \"y\";", 1}, // the line that lacks the ';'
                           Row{"\"a\" = \"x\";\n\n\"b\" \"y\";", 3}, Row{"\"a\"\n\n = \"x\"\n\n", 3},
                           Row{"\"a\" = \"x\";\nb = \"y\";", 2}, Row{"\"a\" = \"unclosed;\n\n", 1},
                           Row{"/* never closed\n\"a\" = \"x\";", 1}, Row{"\"a\" = \"bad \\q escape\";", 1},
                           Row{"\n\"a\" = \"\\uD800\";", 2}, Row{"\"a\" = \"\\u12\";", 1}, Row{"\"a\" = ", 1},
                           Row{"\"a\" = \"x\"", 1}}) {
        try {
            StringsTable::parse(row.text, "Texts/de.lproj/Localizable.strings");
            // Reached only when the parse does not throw. It records a failure without leaving the
            // loop, so the remaining rows are still tried.
            ADD_FAILURE() << "parsed: " << row.text;
        } catch (const StringsTableError& error) {
            EXPECT_EQ(error.file(), "Texts/de.lproj/Localizable.strings") << row.text;
            EXPECT_EQ(error.line(), row.line) << row.text;
            // File name and line have to stand together in the message, as in
            // `Localizable.strings:3`; the rest of the wording is left open here.
            EXPECT_NE(std::string(error.what()).find("Localizable.strings:" + std::to_string(row.line)),
                      std::string::npos);
        }
    }
}

TEST(TextTablesDeathTest, BrokenTableStopsNamingFileAndLine) {
    ScopedTemporaryDirectory folder("texts");
    write(folder.path() / "Core.bundle/en.lproj/Localizable.strings", "\"a\" = \"x\";\n\"b\" = \"y\"\n");
    const auto core = Bundle::at(folder.path() / "Core.bundle");
    ASSERT_TRUE(core);
    // A death test runs the call in a child process and matches the pattern against its error
    // output, so the test process itself goes on.
    EXPECT_DEATH(TextTables::loadOrStop(*core, std::nullopt, {"en"}),
                 "en.lproj/Localizable.strings:2: expected ';'");
}

// The check takes no list of languages, so the broken French table has to stop the start even
// though nobody asked for French.
TEST(TextTablesDeathTest, StartCheckStopsOnABrokenTableOfAnyLanguage) {
    ScopedTemporaryDirectory folder("texts");
    write(folder.path() / "core/en.lproj/Localizable.strings", "\"a\" = \"x\";\n");
    write(folder.path() / "main/en.lproj/Localizable.strings", "\"a\" = \"y\";\n");
    write(folder.path() / "main/fr.lproj/Localizable.strings", "\"a\" = \"z\";\n\n\"b\" \"w\";\n");
    const auto core = Bundle::at(folder.path() / "core");
    const auto main = Bundle::at(folder.path() / "main");
    ASSERT_TRUE(core && main);
    // This call runs in the test process itself and has to return, which shows that the stop below
    // is caused by the main bundle.
    TextTables::checkAllOrStop(*core, std::nullopt); // the core's tables are sound
    EXPECT_DEATH(TextTables::checkAllOrStop(*core, main), "fr.lproj/Localizable.strings:3: ");
}

// The start check's reading is the one the app uses: loading from it reads no file again, so a
// table changed on disk after the check does not show (a second reading would, or stop).
TEST(TextTables, LoadTakesTheTablesTheStartCheckParsed) {
    ScopedTemporaryDirectory folder("texts");
    write(folder.path() / "core/en.lproj/Localizable.strings", "\"k\" = \"core en\";");
    write(folder.path() / "core/de.lproj/Localizable.strings", "\"k\" = \"core de\";");
    write(folder.path() / "main/de.lproj/Localizable.strings", "\"m\" = \"main de\";");
    const auto core = *Bundle::at(folder.path() / "core");
    const auto main = Bundle::at(folder.path() / "main");
    const auto parsed = TextTables::checkAllOrStop(core, main);
    // One table for each file written above: two of the core and one of the main bundle.
    EXPECT_EQ(parsed.size(), 3u);

    // From here on the files differ from what was parsed: the core's German text has another
    // value, and the main table can no longer be parsed at all.
    write(folder.path() / "core/de.lproj/Localizable.strings", "\"k\" = \"changed\";");
    write(folder.path() / "main/de.lproj/Localizable.strings", "\"m\" = broken");
    // There is no folder for `de-CH`, so it falls back to `de.lproj`; both lists must therefore
    // end at the same parsed tables.
    for (const auto& languages : {std::vector<std::string>{"de-CH"}, std::vector<std::string>{"de"}}) {
        const auto tables = TextTables::loadOrStop(core, main, languages, parsed);
        EXPECT_EQ(tables.text("k"), "core de");
        EXPECT_EQ(tables.text("m"), "main de");
    }
    EXPECT_EQ(TextTables::loadOrStop(core, main, {"en"}, parsed).text("k"), "core en");
    // Without the check's tables the files are read again.
    EXPECT_THROW(TextTables::load(core, main, {"de"}), StringsTableError);
}

// ---- which language each table answers in ----

TEST(TextTables, PicksTheLanguagePerBundle) {
    ScopedTemporaryDirectory folder("texts");
    write(folder.path() / "core/en.lproj/Localizable.strings", "\"k\" = \"core en\";");
    write(folder.path() / "core/de.lproj/Localizable.strings", "\"k\" = \"core de\";");
    write(folder.path() / "core/fr_CH.lproj/Localizable.strings", "\"k\" = \"core fr_CH\";");
    write(folder.path() / "main/Base.lproj/Localizable.strings", "\"m\" = \"main base\";");
    fs::create_directories(folder.path() / "main/it.lproj"); // a folder without a table does not count
    const auto core = *Bundle::at(folder.path() / "core");
    const auto main = *Bundle::at(folder.path() / "main");

    struct Row {
        std::vector<std::string> languages;
        std::string coreFolder;
        std::string mainFolder;
    };
    // Each bundle chooses for itself, so one request can give a German core table and a base main
    // table. `fr-CH` finds `fr_CH.lproj` although the separators differ. For `it-CH`, `de-DE` the
    // core has no Italian, so the second wish gives `de.lproj`. With `it` alone or an empty list
    // the core ends at `en.lproj`. The main bundle gives `Base.lproj` in each row, because its
    // Italian folder holds no table.
    for (const Row& row :
         {Row{{"de-CH"}, "de.lproj", "Base.lproj"}, Row{{"fr-CH"}, "fr_CH.lproj", "Base.lproj"},
          Row{{"it-CH", "de-DE"}, "de.lproj", "Base.lproj"}, Row{{"it"}, "en.lproj", "Base.lproj"},
          Row{{}, "en.lproj", "Base.lproj"}}) {
        EXPECT_EQ(TextTables::localizationFolder(core, row.languages), row.coreFolder);
        EXPECT_EQ(TextTables::localizationFolder(main, row.languages), row.mainFolder);
    }
    const auto tables = TextTables::load(core, main, {"de-CH"});
    EXPECT_EQ(tables.text("k"), "core de");
    EXPECT_EQ(tables.text("m"), "main base");
    // A missing main bundle is no error: its table is just empty, and lookups then go on to the
    // core table.
    const auto noMain = TextTables::load(core, std::nullopt, {"de-CH"});
    EXPECT_EQ(noMain.main.size(), 0u);
}

// ---- the shipped tables ----

std::vector<std::string> shippedKeys() {
    // The list holds one key a line; empty lines and lines that begin with `#` are left out.
    std::ifstream in(fs::path(hvk::testSourceDir()) / "VestrelCore/L10n/Keys.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#')
            keys.push_back(line);
    return keys;
}

TEST(ShippedTexts, EveryKeyHasEnglishAndGermanText) {
    const auto keys = shippedKeys();
    // A list that is empty or could not be read would make the loops below pass without checking
    // anything, so a minimum is asked for first.
    ASSERT_GE(keys.size(), 40u);
    const auto resources = *Bundle::at(fs::path(hvk::testSourceDir()) / "resources");
    const auto core = *resources.bundle("VestrelSDK_VestrelCore.bundle");
    for (const char* language : {"en", "de"}) {
        const auto tables = TextTables::load(core, resources.bundle("Texts"), {language});
        // Without this a fallback to another language's folder would go unnoticed, and English
        // texts could pass as the German ones.
        ASSERT_EQ(TextTables::localizationFolder(core, {language}), std::string(language) + ".lproj");
        std::set<std::string> known(keys.begin(), keys.end());
        for (const auto& key : keys) {
            const std::string* text = tables.core.text(key);
            ASSERT_NE(text, nullptr) << language << ": " << key;
            EXPECT_FALSE(text->empty()) << language << ": " << key;
            // The two bytes are the UTF-8 form of the German sharp s.
            EXPECT_EQ(text->find("\xC3\x9F"), std::string::npos) << "Swiss spelling uses ss: " << key;
        }
        // A singular is held only for a key of one count, with that count in its text.
        auto knownKey = [&](const std::string& key) {
            if (!key.ends_with(singularVariantSuffix))
                return known.count(key) == 1;
            // Without its suffix the key must be a listed one that ends in ` %lld`, and its first
            // `%` must be the one of that ending, so the count is its only placeholder.
            // `documents_filter_document_count_voice %lld` has 42 characters and its first `%` at
            // index 38, which is 42 - 4. A key with `%@` before the count is refused.
            const std::string base = key.substr(0, key.size() - singularVariantSuffix.size());
            return known.count(base) == 1 && base.ends_with(" %lld") && base.find('%') == base.size() - 4;
        };
        // The other direction: an entry that belongs to no listed key fails, so a key taken off
        // the list has to leave the tables as well.
        for (const auto& [key, text] : tables.core.entries())
            EXPECT_TRUE(knownKey(key)) << language << ": no accessor for " << key;
        // The main table may lack keys, since the core's text then stands in, so it is checked
        // only for keys that are unknown.
        for (const auto& [key, text] : tables.main.entries())
            EXPECT_TRUE(knownKey(key)) << language << ": bank text for unknown key " << key;
    }
}

// ---- the accessors ----

class L10nAccessorTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = TextTables::shared(); }
    // Runs even when an assertion ended the test early, so the tables and the locale of one test
    // do not reach the next.
    void TearDown() override {
        TextTables::setShared(previous_);
        Locale::setCurrent(std::nullopt);
    }
    // Makes a new object for each call, so a pointer to the tables installed before still sees
    // them unchanged.
    static void useTables(StringsTable core, StringsTable main) {
        auto tables = std::make_shared<TextTables>();
        tables->core = std::move(core);
        tables->main = std::move(main);
        TextTables::setShared(tables);
    }

private:
    // Shared ownership keeps the earlier tables alive while a test has its own installed.
    std::shared_ptr<const TextTables> previous_;
};

TEST_F(L10nAccessorTest, StaticTextKeepsItsFirstReadFormatTextFollowsTheTables) {
    useTables(table({{"generic_edit", "first"}, {"generic_amount_voice %@", "first %@"}}), {});
    // This first read fixes the text for the process. The reference is kept so that its address
    // can be compared after the tables change.
    const std::string& once = L10n::generic_edit();
    EXPECT_EQ(L10n::generic_amount_voice("1"), "first 1");

    useTables(table({{"generic_edit", "second"}, {"generic_amount_voice %@", "second %@"}}), {});
    // Callers may hold the reference for as long as they like: new tables change neither the
    // address nor the text behind it.
    EXPECT_EQ(&L10n::generic_edit(), &once);
    EXPECT_EQ(L10n::generic_edit(), "first");
    EXPECT_EQ(L10n::generic_amount_voice("1"), "second 1");
}

TEST_F(L10nAccessorTest, FormatTextFollowsTheLocaleOfTheCall) {
    useTables(table({{"cards_blocking_block_button_text %f %@", "Fee %.2f %@"}}), {});
    // Tables and argument stay the same in both halves, so the change from `12.50` to `12,50` can
    // only come from the locale at the time of the call.
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(L10n::cards_blocking_block_button_text(12.5, "CHF"), "Fee 12.50 CHF");
    Locale::setCurrent(Locale("de_DE"));
    EXPECT_EQ(L10n::cards_blocking_block_button_text(12.5, "CHF"), "Fee 12,50 CHF");
}

TEST_F(L10nAccessorTest, MissingKeyFormatsTheKeyItself) {
    useTables({}, {});
    EXPECT_EQ(L10n::generic_selected_voice(3), "generic_selected_voice 3");
    // The empty second argument still leaves the space before its placeholder, hence the space at
    // the end.
    EXPECT_EQ(L10n::generic_account_balance_voice("CHF 1", ""), "generic_account_balance_voice CHF 1 ");
    EXPECT_EQ(L10n::lookup("profile_overview_app_version %@ %@"), "profile_overview_app_version %@ %@");
}

TEST_F(L10nAccessorTest, ACountOfOneReadsTheSingularOfTheTableThatHoldsTheKey) {
    const std::string key = "documents_filter_document_count_voice %lld";
    struct Case {
        const char* name;
        StringsTable core, main;
        std::int64_t count;
        std::string expected;
    };
    const StringsTable core = table({{key, "%lld documents"}, {key + "#one", "%lld document"}});
    // The singular is read for a count of exactly 1, so 0 and -1 take the general text. An empty
    // singular counts as not held, and the general text is used with the number 1.
    const std::vector<Case> cases{
        {"one", core, {}, 1, "1 document"},
        {"none", core, {}, 0, "0 documents"},
        {"many", core, {}, 2, "2 documents"},
        {"minus one", core, {}, -1, "-1 documents"},
        {"no singular held", table({{key, "%lld documents"}}), {}, 1, "1 documents"},
        {"an empty singular", table({{key, "%lld documents"}, {key + "#one", ""}}), {}, 1, "1 documents"},
        // The bank's wording of the key wins over the core's singular; its own singular over both.
        {"the bank's key", core, table({{key, "%lld files"}}), 1, "1 files"},
        {"the bank's singular", core, table({{key, "%lld files"}, {key + "#one", "one file"}}), 1,
         "one file"},
    };
    for (const auto& c : cases) {
        // A text with an argument is looked up anew on each call, which is why one accessor can be
        // tried with many tables in one process.
        useTables(c.core, c.main);
        EXPECT_EQ(L10n::documents_filter_document_count_voice(c.count), c.expected) << c.name;
    }
    // The shipped texts.
    for (const auto& [locale, one, two] : {std::tuple{"en_GB", "1 document", "2 documents"},
                                           std::tuple{"de_CH", "1 Dokument", "2 Dokumente"}}) {
        // Drops the tables installed before, so each round reads the app's own texts for its
        // locale.
        TextTables::setShared(nullptr);
        Locale::setCurrent(Locale(locale));
        EXPECT_EQ(L10n::documents_filter_document_count_voice(1), one) << locale;
        EXPECT_EQ(L10n::documents_filter_document_count_voice(2), two) << locale;
    }
}

TEST_F(L10nAccessorTest, FirstReadFromManyThreadsGivesOneText) {
    // A text without arguments is kept from its first read, so this key must not be read earlier
    // in the process.
    useTables(table({{"generic_quit", "Quit"}}), {});
    std::vector<std::thread> threads;
    // Sized before the threads start: each thread writes only its own element and the vector never
    // moves, so no lock is needed. The joins below make the writes visible to the checks.
    std::vector<const std::string*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &L10n::generic_quit(); });
    for (auto& thread : threads)
        thread.join();
    // Equal addresses, not just equal texts, show that the threads share one stored string.
    for (const auto* text : seen) {
        EXPECT_EQ(text, seen.front());
        EXPECT_EQ(*text, "Quit");
    }
}

TEST_F(L10nAccessorTest, ProcessTablesComeFromTheAppResources) {
    TextTables::setShared(nullptr);
    Locale::setCurrent(Locale("de_CH"));
    EXPECT_EQ(L10n::generic_amount_voice("CHF 5.00"), "Betrag CHF 5.00");
    // The German tables are in use by now, so they are dropped before the English texts are read.
    TextTables::setShared(nullptr);
    Locale::setCurrent(Locale("en_GB"));
    EXPECT_EQ(L10n::generic_amount_voice("CHF 5.00"), "Amount CHF 5.00");
    // The bank's table wins over the core's.
    EXPECT_EQ(L10n::lookup("general_error_caption"),
              "Please try again later. If the problem persists, please call our hotline.");
}

} // namespace
} // namespace hvk
