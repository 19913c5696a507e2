/*
 * Covers the parser, the choice among localizations and the lookup, first on plain strings and
 * lists and then on a bundle built in a temporary folder.
 */
#include "localization/BundleLocalization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hvk {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(BundleLocalization, ReadsStringsTablesWithCommentsAndEscapes) {
    EXPECT_EQ(parseStringsTable("/* c */ \"a\" = \"A\"; // c\n\"b\"=\"q\\\"\\\\\\n\\t\\u00FC\";"),
              (Entries{{"a", "A"}, {"b", "q\"\\\n\t\u00FC"}}));
    EXPECT_EQ(parseStringsTable(""), Entries{});
    // Each text has one fault: no semicolon, no equals sign, an open quote, an open comment, an
    // unknown escape, a lone surrogate and a key without quotes.
    for (const char* broken : {"\"a\" = \"A\"", "\"a\" \"A\";", "\"a\" = \"A;", "/* open", "\"a\" = \"\\q\";",
                               "\"a\" = \"\\uD800\";", "a = \"A\";"})
        EXPECT_FALSE(parseStringsTable(broken)) << broken;
}

TEST(BundleLocalization, ChoosesTheLocalizationOfTheFirstServedLanguage) {
    // Holds de_CH but not de-CH, so the first case must find the underscore form and then add the
    // plain language. English wins over "Base" although "Base" is listed first.
    const std::vector<std::string> offered{"Base", "de", "de_CH", "en", "fr"};
    const struct {
        std::vector<std::string> preferences;
        std::vector<std::string> chosen;
    } cases[] = {
        {{"de-CH"}, {"de_CH", "de"}},
        {{"de"}, {"de"}},
        {{"it", "fr-CH"}, {"fr"}},
        {{"it"}, {"en"}},
        {{}, {"en"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preferredLocalizations(offered, c.preferences), c.chosen);
    // Neither English nor "Base" is offered here, so the first entry is taken.
    EXPECT_EQ(preferredLocalizations({"it", "rm"}, {"de"}), std::vector<std::string>{"it"});
    EXPECT_EQ(preferredLocalizations({"Base", "it"}, {"de"}), std::vector<std::string>{"Base"});
    EXPECT_TRUE(preferredLocalizations({}, {"de"}).empty());
}

TEST(BundleLocalization, LooksTextsUpInTheChosenTable) {
    // The process id keeps test processes that run at the same time apart; the removal below
    // clears what an earlier run under the same id may have left.
    const auto root = std::filesystem::temp_directory_path() /
                      ("hvk-bundle-localization-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "de.lproj");
    std::filesystem::create_directories(root / "en.lproj");
    std::filesystem::create_directories(root / "it.lproj");
    std::ofstream(root / "de.lproj" / "Localizable.strings") << "\"k\" = \"Deutsch\"; \"k\" = \"Zweit\";";
    std::ofstream(root / "en.lproj" / "Localizable.strings") << "\"k\" = \"English\";";
    // Has neither quotes around the text nor a semicolon, so the whole table is discarded.
    std::ofstream(root / "it.lproj" / "Localizable.strings") << "\"k\" = broken";
    const auto bundle = Bundle::at(root).value();
    EXPECT_EQ(bundleLocalizations(bundle), (std::vector<std::string>{"de", "en", "it"}));
    EXPECT_EQ(localizedString(bundle, "k", "", {"de-CH"}), "Zweit"); // the last text of a key wins
    EXPECT_EQ(localizedString(bundle, "k", "", {"en"}), "English");
    EXPECT_EQ(localizedString(bundle, "k", "", {"it"}), "k"); // a table that does not parse
    // The German table is found and parsed; only the key is absent, so the result falls to the key
    // and, in the next check, to the given value.
    EXPECT_EQ(localizedString(bundle, "missing", "", {"de"}), "missing");
    EXPECT_EQ(localizedString(bundle, "missing", "fallback", {"de"}), "fallback");
    const auto folder = localizationFolderBundle(bundle, "de").value();
    EXPECT_EQ(localizedString(folder, "k", "", {"en"}), "Zweit"); // no localizations: the root's table
    EXPECT_FALSE(localizationFolderBundle(bundle, "fr"));
    EXPECT_FALSE(localizationFolderBundle(bundle, "../x"));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace hvk
