#include "DeviceLanguage.h"

#include "foundation/Locale.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

struct ResetLanguages {
    ~ResetLanguages() { Locale::setPreferredLanguages(std::nullopt); }
};

TEST(DeviceLanguage, TheOptionWinsOverEveryPage) {
    ResetLanguages reset;
    DeviceLanguage language(std::string("de"));
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"de"});
    EXPECT_FALSE(language.pageConnected({"fr-CH", "en"}));
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"de"});
}

TEST(DeviceLanguage, TheFirstPageDecidesOnceWithoutAnOption) {
    ResetLanguages reset;
    const auto processLanguages = Locale::preferredLanguages();
    DeviceLanguage language(std::nullopt);
    EXPECT_EQ(Locale::preferredLanguages(), processLanguages);
    EXPECT_TRUE(language.pageConnected({"de-CH", "en"}));
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-CH", "en"}));
    EXPECT_FALSE(language.pageConnected({"fr"}));
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-CH", "en"}));
}

TEST(DeviceLanguage, AFirstPageWithoutLanguagesKeepsTheProcessLocale) {
    ResetLanguages reset;
    const auto processLanguages = Locale::preferredLanguages();
    DeviceLanguage language(std::nullopt);
    EXPECT_FALSE(language.pageConnected({}));
    EXPECT_FALSE(language.pageConnected({"de"}));
    EXPECT_EQ(Locale::preferredLanguages(), processLanguages);
}

} // namespace
} // namespace hvk
