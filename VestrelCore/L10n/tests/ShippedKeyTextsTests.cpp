// Every accessor of L10n must find a text in the core's English and German tables, and each text
// must take exactly the values its key promises: a text with a missing or extra specifier would
// show a raw "%@" or drop a value on screen.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/L10n/TextTables.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "dispatch/ImmediateScheduler.h"
#include "reactive/Reactive.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hvk {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys the generated accessors look up, in their order. A long key may be split into
// adjacent literals by the formatter; the compiler joins them, and so do we.
std::vector<std::string> accessorKeys() {
    const std::string source = readFile(fs::path(hvk::testSourceDir()) / "VestrelCore/L10n/L10n.cpp");
    static const std::regex call(R"re(lookup\(((?:\s*"[^"]*")+))re");
    static const std::regex piece(R"re("([^"]*)")re");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
         ++it) {
        const std::string literals = (*it)[1].str();
        std::string key;
        for (auto p = std::sregex_iterator(literals.begin(), literals.end(), piece);
             p != std::sregex_iterator(); ++p)
            key += (*p)[1].str();
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> listedKeys() {
    std::ifstream in(fs::path(hvk::testSourceDir()) / "VestrelCore/L10n/Keys.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#')
            keys.push_back(line);
    return keys;
}

// The value kinds a text takes ("@", "lld", "f"), in the order of the key's values; none when the
// text holds a '%' form that the formatter would not fill (it would show up as it stands). A text
// may name its values by position ("%2$@ %1$f", to put the currency first), then each exactly once.
std::optional<std::vector<std::string>> specifiers(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string>> found;
    std::size_t positional = 0;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        std::string_view rest = text.substr(at + 1);
        if (rest.starts_with("%")) {
            at += 2;
            continue;
        }
        std::size_t position = 0;
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            position = position * 10 + static_cast<std::size_t>(rest[digits++] - '0');
        if (digits > 0) {
            if (digits >= rest.size() || rest[digits] != '$' || position == 0)
                return std::nullopt;
            rest = rest.substr(digits + 1);
            at += digits + 1;
            ++positional;
        }
        std::string kind;
        if (rest.starts_with("@")) {
            kind = "@";
            at += 2;
        } else if (rest.starts_with("lld")) {
            kind = "lld";
            at += 4;
        } else if (rest.starts_with("f")) {
            kind = "f";
            at += 2;
        } else if (rest.size() >= 3 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9' && rest[2] == 'f') {
            kind = "f";
            at += 4;
        } else {
            return std::nullopt;
        }
        found.emplace_back(position, std::move(kind));
    }
    if (positional != 0 && positional != found.size())
        return std::nullopt;
    std::vector<std::string> ordered(found.size());
    for (std::size_t index = 0; index < found.size(); ++index) {
        const std::size_t slot = positional ? found[index].first - 1 : index;
        if (slot >= ordered.size() || !ordered[slot].empty())
            return std::nullopt;
        ordered[slot] = found[index].second;
    }
    return ordered;
}

// What a key promises: one value per specifier after its name ("name %@ %lld").
std::vector<std::string> keySpecifiers(const std::string& key) {
    std::vector<std::string> found;
    std::istringstream words(key);
    std::string word;
    words >> word; // the name
    while (words >> word)
        found.push_back(word.substr(1));
    return found;
}

TEST(KeySpecifiers, MatchOnlyTheKeysValuesInOrder) {
    struct Row {
        const char* key;
        const char* text;
        bool matches;
    };
    for (const Row& row : {
             Row{"plain", "No values", true},
             Row{"plain", "100%% sure", true},
             Row{"plain", "Amount %@", false},
             Row{"plain", "50 % off", false},
             Row{"one %@", "Amount %@", true},
             Row{"one %@", "Amount", false},
             Row{"one %@", "%@ and %@", false},
             Row{"one %@", "Amount %s", false},
             Row{"one %@", "Amount %1$@", true},
             Row{"one %@", "Amount %2$@", false},
             Row{"one %@", "Amount %1$@ %1$@", false},
             Row{"count %lld", "%lld selected", true},
             Row{"count %lld", "%@ selected", false},
             Row{"count %lld", "%d selected", false},
             Row{"fee %f %@", "Fee %.2f %@", true},
             Row{"fee %f %@", "Fee %f %@", true},
             Row{"fee %f %@", "Fee %@ %.2f", false},
             Row{"fee %f %@", "Fee %2$@ %1$f", true},
             Row{"fee %f %@", "Fee %1$@ %2$f", false},
             Row{"fee %f %@", "Fee %2$@ %f", false},
             Row{"two %@ %@", "%@ (%@)", true},
             Row{"two %@ %@", "%@", false},
         }) {
        const auto found = specifiers(row.text);
        EXPECT_EQ(found && *found == keySpecifiers(row.key), row.matches) << row.key << " / " << row.text;
    }
}

TEST(ShippedKeyTexts, AccessorsFollowTheKeyList) {
    const auto accessors = accessorKeys();
    ASSERT_FALSE(accessors.empty());
    EXPECT_EQ(accessors, listedKeys()) << "run scripts/gen_l10n.py after editing Keys.txt";
}

// A key stands in the area of the screens that use it: an area whose heading comes again further
// down says that it continues, so a key added later is put into its area, not at the list's end.
TEST(ShippedKeyTexts, AnAreaThatComesAgainSaysItContinues) {
    std::ifstream in(fs::path(hvk::testSourceDir()) / "VestrelCore/L10n/Keys.txt");
    std::set<std::string> headings;
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("# ") || line.ends_with(", continued"))
            continue;
        ++count;
        EXPECT_TRUE(headings.insert(line).second) << line << " comes twice";
    }
    EXPECT_GT(count, 100);
}

// The words of the app's own C++ sources and tests, the generated accessors left out. A key that
// a screen builds from parts is named whole by the screen's tests.
std::set<std::string> sourceWords() {
    const fs::path root = hvk::testSourceDir();
    static const std::set<std::string> skipped{"build", "node_modules", "resources", "e2e", "web", "docs"};
    std::set<std::string> words;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto name = it->path().filename().string();
        if (it->is_directory()) {
            if (skipped.contains(name) || name.starts_with("build") || name.starts_with("."))
                it.disable_recursion_pending();
            continue;
        }
        const auto extension = it->path().extension();
        const bool generated =
            it->path().parent_path().filename() == "L10n" && (name == "L10n.cpp" || name == "L10n.h");
        if ((extension != ".cpp" && extension != ".h") || generated)
            continue;
        const std::string text = readFile(it->path());
        std::size_t at = 0;
        while (at < text.size()) {
            const auto isWord = [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            };
            if (!isWord(text[at])) {
                ++at;
                continue;
            }
            const auto begin = at;
            while (at < text.size() && isWord(text[at]))
                ++at;
            words.insert(text.substr(begin, at - begin));
        }
    }
    return words;
}

// A key that nothing shows or speaks is a text no one reads: each listed key is used by name.
TEST(ShippedKeyTexts, EveryListedKeyIsUsed) {
    // The card picture keeps silent for the screen reader, so the spoken card states are listed
    // for it and read by nothing.
    const std::set<std::string> silent{"card_blocked_voice", "card_deactivated_voice"};
    const auto words = sourceWords();
    ASSERT_TRUE(words.contains("generic_ok"));
    for (const auto& key : listedKeys()) {
        const auto name = key.substr(0, key.find(' '));
        if (!silent.contains(name))
            EXPECT_TRUE(words.contains(name)) << name << " is used by nothing";
    }
}

TEST(ShippedKeyTexts, EveryAccessorKeyHasTextsWithItsSpecifiers) {
    const auto keys = accessorKeys();
    ASSERT_GE(keys.size(), 1412u);
    const auto resources = *Bundle::at(fs::path(hvk::testSourceDir()) / "resources");
    const auto core = *resources.bundle("VestrelSDK_VestrelCore.bundle");
    for (const char* language : {"en", "de"}) {
        ASSERT_EQ(TextTables::localizationFolder(core, {language}), std::string(language) + ".lproj");
        const auto tables = TextTables::load(core, resources.bundle("Texts"), {language});
        int missing = 0;
        for (const auto& key : keys) {
            const std::string* text = tables.core.text(key);
            if (text == nullptr || text->empty()) {
                ++missing;
                ADD_FAILURE() << language << ": no text for " << key;
                continue;
            }
            const auto found = specifiers(*text);
            EXPECT_TRUE(found && *found == keySpecifiers(key)) << language << ": " << key << " = " << *text;
        }
        EXPECT_EQ(missing, 0) << language;
        // The bank's texts are filled with the same values; an empty one hides the text.
        for (const auto& [key, text] : tables.main.entries()) {
            const auto found = specifiers(text);
            EXPECT_TRUE(text.empty() || (found && *found == keySpecifiers(key)))
                << language << " (bank): " << key << " = " << text;
        }
    }
}

// A German text that is the English one, letter case aside, was left untranslated; these are the
// words German writes the same way.
TEST(ShippedKeyTexts, GermanTextsAreNotTheEnglishOnes) {
    const std::set<std::string> shared = {
        "iban %@", "version %@ (%@)", "total", "iban", "details", "sms", "e-mail", "home", "budget",
        "scanner+", "touch id", "face id", "bank", "pin", "max. %@ %@", "min. %@ %@", "max. %2$@ %1$@", "min. %2$@ %1$@", "filter",
        "performance", "qr-iban", "position", "isin", "euro", "status %@", "name", "ebill", "trading",
        "symbol", "nominal", "crontosign", "zezizod"};
    const auto lower = [](std::string text) {
        for (auto& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    const auto resources = *Bundle::at(fs::path(hvk::testSourceDir()) / "resources");
    const auto core = *resources.bundle("VestrelSDK_VestrelCore.bundle");
    const auto english = TextTables::load(core, resources.bundle("Texts"), {"en"});
    const auto german = TextTables::load(core, resources.bundle("Texts"), {"de"});
    static const std::regex word("[A-Za-z]{3}");
    for (const auto& key : accessorKeys()) {
        // As the screens get them: the bank's text where it has one.
        const auto en = english.text(key);
        const auto de = german.text(key);
        if (!std::regex_search(en, word))
            continue;
        EXPECT_TRUE(lower(de) != lower(en) || shared.count(lower(en)) == 1) << key << " = " << de;
    }
}

// A step titled with the text of its own success tells the customer it is done before it is:
// a key "…_title" reads otherwise than its "…_success_title".
TEST(ShippedKeyTexts, AStepIsNotTitledWithItsOwnSuccess) {
    const auto resources = *Bundle::at(fs::path(hvk::testSourceDir()) / "resources");
    const auto core = *resources.bundle("VestrelSDK_VestrelCore.bundle");
    const std::string success = "_success_title";
    const auto keys = accessorKeys();
    const std::set<std::string> known(keys.begin(), keys.end());
    int pairs = 0;
    for (const char* language : {"en", "de"}) {
        const auto tables = TextTables::load(core, resources.bundle("Texts"), {language});
        for (const auto& key : keys) {
            if (!key.ends_with(success))
                continue;
            const auto step = key.substr(0, key.size() - success.size()) + "_title";
            if (known.count(step) == 0)
                continue;
            ++pairs;
            EXPECT_NE(tables.text(step), tables.text(key)) << language << ": " << step;
        }
    }
    EXPECT_GE(pairs, 6) << "the offer of another debit account and the activation's steps, in both languages";
}

// ---- a few texts as the screens get them ----

class ShippedFormatTexts : public ::testing::Test {
protected:
    void SetUp() override { previous_ = TextTables::shared(); }
    void TearDown() override {
        TextTables::setShared(previous_);
        Locale::setCurrent(std::nullopt);
    }
    static void use(const char* language, const char* locale) {
        const auto resources = *Bundle::at(fs::path(hvk::testSourceDir()) / "resources");
        const auto core = *resources.bundle("VestrelSDK_VestrelCore.bundle");
        TextTables::setShared(
            std::make_shared<TextTables>(TextTables::load(core, resources.bundle("Texts"), {language})));
        Locale::setCurrent(Locale(locale));
    }

private:
    std::shared_ptr<const TextTables> previous_;
};

TEST_F(ShippedFormatTexts, FillTheValuesWhereTheSentenceNeedsThem) {
    struct Row {
        const char* language;
        const char* locale;
        std::string (*text)();
        std::string expected;
    };
    const Row rows[] = {
        {"en", "en_US", [] { return L10n::cards_blocking_block_button_text(12.5, "CHF"); },
         "Block for a fee of CHF 12.50"},
        {"de", "de_CH", [] { return L10n::cards_blocking_block_button_text(12.5, "CHF"); },
         "Gegen eine Gebühr von CHF 12.50 sperren"},
        {"de", "de_DE", [] { return L10n::cards_replace_button_text_with_fee(20.0, "EUR"); },
         "Für EUR 20,00 ersetzen"},
        {"en", "en_US", [] { return L10n::payment_module_todos_approve_payment_title_multiple(5); },
         "5 payments to approve"},
        {"de", "de_CH", [] { return L10n::documents_multiple_documents_selected_text(2); },
         "2 Dokumente ausgewählt"},
        {"en", "en_US",
         [] { return L10n::cards_geo_blocking_state_temporary_active("1 May 2025", "31 May 2025"); },
         "Allowed from 1 May 2025 to 31 May 2025"},
        {"de", "de_CH",
         [] {
             return L10n::payment_wizard_adjust_debit_account_description("Anna Muster", "CHF", "12-345-6");
         },
         "Die Zahlung kann dem Konto von Anna Muster in CHF mit der Nummer 12-345-6 belastet werden."},
        {"de", "de_CH",
         [] {
             return L10n::payment_wizard_indicative_exchange_rate_description("CHF", "EUR", "3. Juni 2025",
                                                                              "0.95");
         },
         "Richtkurs CHF/EUR vom 3. Juni 2025: 0.95. Der definitive Kurs wird bei der Ausführung festgelegt."},
        {"en", "en_US", [] { return L10n::generic_account_balance_voice("CHF 1,250.00", ""); },
         "Balance CHF 1,250.00"},
        {"de", "de_CH", [] { return L10n::profile_overview_app_version("2.4.0", "318"); },
         "Version 2.4.0 (318)"},
        {"de", "de_CH", [] { return L10n::authentication_enter_app_pin_error_wrong_pin_attempts_left(3); },
         "Noch 3 Versuche"},
        {"en", "en_US",
         [] { return L10n::securemail_module_new_mail_attachments_size_text("1.2 MB", "10 MB"); },
         "1.2 MB of 10 MB used"},
    };
    for (const Row& row : rows) {
        use(row.language, row.locale);
        EXPECT_EQ(row.text(), row.expected) << row.language << " " << row.locale;
    }
}

TEST_F(ShippedFormatTexts, FeesShowTheirCurrencysDigits) {
    auto store = CurrenciesStore::make(ImmediateScheduler::shared());
    store->load(Just(CurrenciesStore::CurrencyDecimals{{"JPY", 0}, {"BHD", 3}, {"CHF", 2}}));
    CurrenciesStore::SharedOverride table(store);
    use("en", "en_US");
    EXPECT_EQ(L10n::cards_blocking_block_button_text(1200, "JPY"), "Block for a fee of JPY 1200");
    EXPECT_EQ(L10n::cards_replace_button_text_with_fee(1.25, "BHD"), "Replace for BHD 1.250");
    EXPECT_EQ(L10n::cards_block_and_replace_button_text_with_fee(40, "CHF"),
              "Block and replace for CHF 40.00");
    // A currency the table lacks takes two digits.
    EXPECT_EQ(L10n::cards_replace_button_text_with_fee(7.5, "XYZ"), "Replace for XYZ 7.50");
}

TEST_F(ShippedFormatTexts, AnEmptyBiometryNameLeavesNoSpecifierBehind) {
    use("en", "en_US");
    const std::string text = L10n::authentication_activation_activate_biometrics_confirm_button("");
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
}

} // namespace
} // namespace hvk
