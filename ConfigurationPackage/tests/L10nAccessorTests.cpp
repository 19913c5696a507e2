// The generated accessors over the shipped package bundle and the app's own texts.
#include "ConfigurationPackage/CheckedFormat.h"
#include "ConfigurationPackage/L10n.h"
#include "PackageTestSupport.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;
using package_test::listedKeys;
using package_test::readFile;

// Checked when compiling: the shape of an accessor follows its key. No placeholder means no
// parameter and a reference to a kept string; "%@" becomes a string_view, "%lld" a std::int64_t,
// and the filled text is returned by value.
static_assert(std::is_same_v<decltype(&L10n::generic_edit), const std::string& (*)()>);
static_assert(std::is_same_v<decltype(&L10n::authentication_login_logged_in_since_voice),
                             std::string (*)(std::string_view)>);
static_assert(std::is_same_v<decltype(&L10n::startup_maintenance_caption),
                             std::string (*)(std::string_view, std::string_view)>);
static_assert(
    std::is_same_v<decltype(&L10n::cards_unmasked_details_countdown_text), std::string (*)(std::int64_t)>);

// Sets the languages for one scope. The preference belongs to the whole process, and the
// destructor passes nullopt rather than the earlier list, so two of these must not overlap.
class PreferredLanguages {
public:
    explicit PreferredLanguages(std::vector<std::string> languages) {
        Locale::setPreferredLanguages(languages);
    }
    ~PreferredLanguages() { Locale::setPreferredLanguages(std::nullopt); }
};

struct AccessorCase {
    const char* kind;
    // A function rather than a finished text, so the accessor runs in the loop and a failure is
    // reported with its `kind`.
    std::function<std::string()> read;
    std::string english;
};

TEST(L10nAccessors, EachKindReadsItsTextAndFillsItsValues) {
    // Must come before the first read. A constant keeps the text it was first given, so one read
    // earlier in this process under another language would fail here.
    PreferredLanguages english({"en"});
    const AccessorCase cases[] = {
        {"constant", [] { return L10n::generic_success_title(); }, "Done"},
        {"package's own constant", [] { return L10n::accounts_financial_time_deposit_warning_title(); },
         "Time deposit"},
        {"plain text of a core key with placeholders", [] { return L10n::generic_account_balance_voice(); },
         "Account balance"},
        {"one text", [] { return L10n::authentication_login_logged_in_since_voice("09:15"); },
         "Logged in since 09:15"},
        {"two texts", [] { return L10n::startup_maintenance_caption("22:00", "06:00"); },
         "The app is not available from 22:00 to 06:00 because of maintenance work."},
        {"integer", [] { return L10n::cards_unmasked_details_countdown_text(1200); },
         "This view closes in 1200 seconds"},
        {"negative integer", [] { return L10n::secure_mail_module_todos_unread_mails(-3); },
         "Unread messages: -3"},
        {"value holding placeholders",
         [] { return L10n::authentication_login_logged_in_since_voice("%lld %@"); },
         "Logged in since %lld %@"},
        {"main bundle override", [] { return L10n::general_error_caption(); },
         "Please try again later. If the problem persists, please call our hotline."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.english) << c.kind;
}

// Relies on "generic_edit" being read in English the first time in this process, be it here or in
// an earlier test.
TEST(L10nAccessors, AConstantKeepsItsFirstTextWhileFunctionsFollowTheLanguage) {
    // Lives outside the block so that the English text can be compared after the language has
    // changed.
    std::string first;
    {
        PreferredLanguages english({"en"});
        first = L10n::generic_edit();
        EXPECT_EQ(first, "Edit");
        EXPECT_EQ(L10n::documents_multiple_documents_selected_text(2), "2 documents selected");
    }
    // The block above has ended, so the English setting is already released and cannot undo this
    // one.
    PreferredLanguages german({"de-CH"});
    EXPECT_EQ(L10n::generic_edit(), first);
    // Equal addresses show that both calls return the same stored string, not two equal copies.
    EXPECT_EQ(&L10n::generic_edit(), &L10n::generic_edit());
    // The filled text is looked up anew on each call and so appears in German, unlike the constant
    // just read.
    EXPECT_EQ(L10n::cards_unmasked_details_countdown_text(5), "Diese Ansicht schliesst sich in 5 Sekunden");
}

// The generated code must follow the key list: a key added to the list without running the
// generator (or an accessor edited by hand) shows here.
TEST(L10nAccessors, FollowTheKeyList) {
    const std::vector<std::string> listed = listedKeys();

    // Reads the source as text, so the test needs the source tree when it runs, not only the built
    // program.
    const std::string source = readFile(fs::path(testSourceDir()) / "ConfigurationPackage/src/L10n.cpp");
    // Matches a call whose first argument is one or more string literals, as a long key may be
    // split over several lines. The first group holds all of them with the blanks between.
    static const std::regex call(R"re(lookupInMain\(((?:\s*"[^"]*")+))re");
    static const std::regex piece(R"re("([^"]*)")re");
    std::vector<std::string> generated;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
         ++it) {
        // Joins the pieces as the compiler joins adjacent literals: "one_" followed by "two %@"
        // gives the key "one_two %@".
        const std::string literals = (*it)[1].str();
        std::string key;
        for (auto p = std::sregex_iterator(literals.begin(), literals.end(), piece);
             p != std::sregex_iterator(); ++p)
            key += (*p)[1].str();
        generated.push_back(key);
    }
    // Compares whole lists, so a different order or a repeated key fails just as a missing one
    // does.
    EXPECT_EQ(generated, listed);

    std::map<std::vector<Placeholder>, int> kinds;
    for (const auto& key : listed)
        ++kinds[keyPlaceholders(key)];
    using P = Placeholder;
    // The four counts add up to the total: 552 + 32 + 3 + 7 = 594. A key added to the list changes
    // its kind's count and the total, and both must be updated here.
    const std::map<std::vector<Placeholder>, int> expected{
        {{}, 552}, {{P::text}, 32}, {{P::text, P::text}, 3}, {{P::integer}, 7}};
    EXPECT_EQ(listed.size(), 594u);
    EXPECT_EQ(kinds, expected);
}

} // namespace
} // namespace hvk::ConfigurationPackage
