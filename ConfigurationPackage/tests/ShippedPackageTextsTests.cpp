// The package bundle's tables: every key of the list has a text in each language, no table holds a
// key that no accessor reads, and every text takes exactly the values its key promises, so the
// checked formatter never has to fall back to showing a raw text.
#include "ConfigurationPackage/CheckedFormat.h"
#include "PackageTestSupport.h"
#include "localization/BundleLocalization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;
using package_test::listedKeys;
using package_test::readFile;

TEST(ShippedPackageTexts, EveryKeyHasAFittingTextInEachLanguage) {
    const std::vector<std::string> keys = listedKeys();
    const std::set<std::string> listed(keys.begin(), keys.end());

    const auto bundle =
        fs::path(testSourceDir()) / "resources/ConfigurationPackage_ConfigurationPackage.bundle";
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        const auto entries =
            parseStringsTable(readFile(bundle / (std::string(language) + ".lproj") / "Localizable.strings"));
        ASSERT_TRUE(entries) << "the table does not parse";
        std::map<std::string, std::string> texts(entries->begin(), entries->end());
        EXPECT_EQ(texts.size(), entries->size()) << "a key appears twice";
        for (const auto& key : keys) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << "no text for " << key;
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << key;
            EXPECT_TRUE(placeholdersMatch(found->second, keyPlaceholders(key)))
                << key << " = " << found->second;
        }
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(listed.count(key)) << "no accessor reads " << key;
        if (std::string(language) == "de")
            for (const auto& [key, text] : texts)
                EXPECT_EQ(text.find("ß"), std::string::npos) << key << ": Swiss German writes \"ss\"";
    }
}

} // namespace
} // namespace hvk::ConfigurationPackage
