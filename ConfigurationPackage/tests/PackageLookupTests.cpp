// The package's lookup: the main bundle's text wins, then the package's, then the key itself; each
// bundle answers in the language chosen for it; the text is filled only when it fits its key.
#include "PackageTextLookup.h"

#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;

void writeTable(const fs::path& bundle, const std::string& language, const std::string& lines) {
    const auto folder = bundle / (language + ".lproj");
    fs::create_directories(folder);
    std::ofstream(folder / "Localizable.strings", std::ios::binary) << lines;
}

class PackageLookupTest : public ::testing::Test {
protected:
    ScopedTemporaryDirectory temp{"package-lookup"};
    fs::path packageRoot = temp.path() / "ConfigurationPackage_ConfigurationPackage.bundle";
    fs::path mainRoot = temp.path() / "Texts";

    void SetUp() override {
        writeTable(packageRoot, "en",
                   "\"both\" = \"package both\";\n"
                   "\"package_only\" = \"package only\";\n"
                   "\"package_empty\" = \"\";\n"
                   "\"main_empty\" = \"package text\";\n"
                   "\"caption %@ %@\" = \"From %@ to %@\";\n"
                   "\"count %lld\" = \"%lld new\";\n"
                   "\"stray_in_main\" = \"fine\";\n");
        writeTable(packageRoot, "de",
                   "\"both\" = \"Paket beide\";\n"
                   "\"package_only\" = \"nur Paket\";\n"
                   "\"caption %@ %@\" = \"Von %@ bis %@\";\n");
        writeTable(mainRoot, "en",
                   "\"both\" = \"main both\";\n"
                   "\"main_only\" = \"main only\";\n"
                   "\"main_empty\" = \"\";\n"
                   "\"count %lld\" = \"%@ new\";\n"
                   "\"stray_in_main\" = \"50% off %@\";\n");
        writeTable(mainRoot, "de", "\"both\" = \"Haupt beide\";\n");
    }

    std::string lookup(const std::string& key, std::vector<TextArgument> arguments = {},
                       std::vector<std::string> languages = {"en"}, bool withMain = true) const {
        const auto package = Bundle::at(packageRoot);
        EXPECT_TRUE(package);
        const std::optional<Bundle> main = withMain ? Bundle::at(mainRoot) : std::nullopt;
        return lookupPackageText(key, arguments, *package, main, Locale("de_CH"), languages);
    }
};

TEST_F(PackageLookupTest, TheMainBundleWinsThenThePackageThenTheKey) {
    EXPECT_EQ(lookup("both"), "main both");
    EXPECT_EQ(lookup("package_only"), "package only");
    EXPECT_EQ(lookup("main_only"), "main only");
    EXPECT_EQ(lookup("nowhere"), "nowhere");
    EXPECT_EQ(lookup("package_empty"), "package_empty") << "an empty default counts as none";
    EXPECT_EQ(lookup("main_empty"), "") << "the main bundle's entry wins, an empty one too";
    EXPECT_EQ(lookup("both", {}, {"en"}, false), "package both");
    EXPECT_EQ(lookup("package_empty", {}, {"en"}, false), "package_empty");
}

TEST_F(PackageLookupTest, EachBundleAnswersInTheLanguageChosenForIt) {
    EXPECT_EQ(lookup("both", {}, {"de-CH"}), "Haupt beide");
    EXPECT_EQ(lookup("package_only", {}, {"de-CH"}), "nur Paket");
    EXPECT_EQ(lookup("caption %@ %@", {std::string("8"), std::string("9")}, {"de_CH"}), "Von 8 bis 9");
    // No table of the language: English.
    EXPECT_EQ(lookup("package_only", {}, {"fr-CH"}), "package only");
    // The German table lacks the key: the key, not the English text, as the bundle answers in German.
    EXPECT_EQ(lookup("count %lld", {std::int64_t{2}}, {"de"}, false), "count 2");
}

TEST_F(PackageLookupTest, FillsTextsThatFitTheirKeyAndShowsOthersAsTheyStand) {
    EXPECT_EQ(lookup("caption %@ %@", {std::string("22:00"), std::string("06:00")}), "From 22:00 to 06:00");
    EXPECT_EQ(lookup("count %lld", {std::int64_t{3}}, {"en"}, false), "3 new");
    EXPECT_EQ(lookup("count %lld", {std::int64_t{3}}), "%@ new") << "the main bundle's text asks for a text";
    EXPECT_EQ(lookup("stray_in_main"), "50% off %@");
    // A key that no table holds is filled as the key: its name part and each value after a blank.
    EXPECT_EQ(lookup("startup_maintenance_caption %@ %@", {std::string("22:00"), std::string("06:00")}),
              "startup_maintenance_caption 22:00 06:00");
}

} // namespace
} // namespace hvk::ConfigurationPackage
