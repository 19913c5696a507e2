/*
 * Checks how the device's language and region are settled from the options and the first page, and
 * how they reach the process-wide `Locale`. The constructor applies the options; `pageConnected`
 * then fills in what they left open, once, and returns whether it took over the page's list of
 * languages. Two settings follow from this: the preferred languages, and the current locale used
 * for formats. Because both belong to the whole process, each test holds a `ResetLanguages` that
 * puts them back.
 */
#include "DeviceLanguage.h"

#include "foundation/Locale.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Works from its destructor, so the process gets its own languages back even when a test ends
// early.
struct ResetLanguages {
    ~ResetLanguages() {
        Locale::setPreferredLanguages(std::nullopt);
        Locale::setCurrent(std::nullopt);
    }
};

// The app's texts exist in German and English; any other language reads the English ones.
std::string textLanguage(const std::vector<std::string>& languages) {
    // The order of the list counts, and the region is ignored: "fr-CH" then "de-CH" gives "de",
    // while "fr-CH" alone gives "en".
    for (const auto& tag : languages) {
        const auto language = Locale(tag).languageCode();
        if (language == "de" || language == "en")
            return language;
    }
    return "en";
}

DeviceLanguage device(std::optional<std::string> language, std::optional<std::string> region = std::nullopt) {
    return DeviceLanguage(std::move(language), std::move(region), textLanguage);
}

TEST(DeviceLanguage, TheOptionWinsOverEveryPage) {
    // Declared before the language, so it is destroyed after it and has the last word on the
    // locale.
    ResetLanguages reset;
    auto language = device(std::string("de"));
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"de"});
    // False, because the option stands and the page's list was not taken over.
    EXPECT_FALSE(language.pageConnected({"fr-CH", "en"}));
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"de"});
}

TEST(DeviceLanguage, TheFirstPageDecidesOnceWithoutAnOption) {
    ResetLanguages reset;
    // Read from the process, not written as a constant, as it differs from machine to machine.
    const auto processLanguages = Locale::preferredLanguages();
    auto language = device(std::nullopt);
    EXPECT_EQ(Locale::preferredLanguages(), processLanguages);
    EXPECT_TRUE(language.pageConnected({"de-CH", "en"}));
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-CH", "en"}));
    EXPECT_FALSE(language.pageConnected({"fr"}));
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-CH", "en"}));
}

TEST(DeviceLanguage, AFirstPageWithoutLanguagesKeepsTheProcessLocale) {
    ResetLanguages reset;
    const auto processLanguages = Locale::preferredLanguages();
    auto language = device(std::nullopt);
    // An empty list still uses up the one decision, which is why the German page after it is
    // refused too.
    EXPECT_FALSE(language.pageConnected({}));
    EXPECT_FALSE(language.pageConnected({"de"}));
    EXPECT_EQ(Locale::preferredLanguages(), processLanguages);
}

// The formats' locale is the texts' language in the device's region, whatever the process runs in.
TEST(DeviceLanguage, TheCurrentLocaleIsTheTextsLanguageInTheDevicesRegion) {
    struct Case {
        const char* name;
        std::optional<std::string> language;
        std::optional<std::string> region;
        std::vector<std::string> page;
        // Null where no language option is given: the language then comes from the process and
        // cannot be named here, so only the region is checked.
        const char* before; // the locale until a page connects
        const char* after;
    };
    // Language and region are found separately. For {"en", "de-AT"} the texts are English by the
    // first entry, and the first region comes from the second, giving `en_AT`. With "en" as option
    // and "de-DE" as page, the option keeps the language and the page gives only the region:
    // `en_DE`.
    const Case cases[] = {
        {"nothing given: Switzerland", std::nullopt, std::nullopt, {"de"}, nullptr, "de_CH"},
        {"the page's region", std::nullopt, std::nullopt, {"en-US", "en"}, nullptr, "en_US"},
        {"a later language's region", std::nullopt, std::nullopt, {"en", "de-AT"}, nullptr, "en_AT"},
        {"a language without texts reads English", std::nullopt, std::nullopt, {"fr-CH"}, nullptr, "en_CH"},
        {"the language option's region", "de-AT", std::nullopt, {"en-US"}, "de_AT", "de_AT"},
        {"the language option in the page's region", "en", std::nullopt, {"de-DE"}, "en_CH", "en_DE"},
        {"the region option wins", std::nullopt, "CH", {"en-US"}, nullptr, "en_CH"},
        {"both options", "de", "US", {"en-GB"}, "de_US", "de_US"},
        {"a page without languages", "en", std::nullopt, {}, "en_CH", "en_CH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLanguages reset;
        auto language = device(c.language, c.region);
        if (c.before)
            EXPECT_EQ(Locale::current().identifier(), c.before);
        // The region before a page connects: the region option, else the part of the language
        // option after the hyphen, else the default. `substr(3)` turns "de-AT" into "AT"; a bare
        // "en" has only two letters and falls through.
        EXPECT_EQ(Locale::current().regionCode(), c.region.value_or(c.language && c.language->size() > 2
                                                                         ? c.language->substr(3)
                                                                         : DeviceLanguage::defaultRegion));
        language.pageConnected(c.page);
        EXPECT_EQ(Locale::current().identifier(), c.after);
        language.pageConnected({"ja-JP"}); // only the first page decides
        EXPECT_EQ(Locale::current().identifier(), c.after);
    }
}

} // namespace
} // namespace hvk
