#include "HyphenatedText/HyphenatedText.h"

#include "dispatch/MainQueue.h"
#include "hyphenation/Hyphenation.h"
#include "ui/LocaleKey.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace hvk {
namespace {

const std::string shy(softHyphen);

bool haveDictionaries() {
    if (!std::filesystem::exists("/usr/share/hyphen/hyph_de_CH.dic") ||
        !std::filesystem::exists("/usr/share/hyphen/hyph_en_US.dic"))
        return false;
    // Read both now, so that the views below hyphenate as they appear.
    return isHyphenationAvailableForLocale(Locale("de_CH")) && isHyphenationAvailableForLocale(Locale("en_US"));
}

std::string withoutSoftHyphens(std::string text) {
    for (auto at = text.find(shy); at != std::string::npos; at = text.find(shy))
        text.erase(at, shy.size());
    return text;
}

TEST(HyphenatedText, PutsASoftHyphenAtEveryPointOfEveryWord) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    const struct {
        const char* text;
        const char* locale;
        std::string expected;
    } cases[] = {
        {"Zahlungsauftrag", "de_CH", "Zah" + shy + "lungs" + shy + "auf" + shy + "trag"},
        {"Kontoübersicht", "de", "Kon" + shy + "to" + shy + "über" + shy + "sicht"},
        {"hyphenation", "en_US", "hy" + shy + "phen" + shy + "ation"},
        // Runs of spaces become one; spaces at either end go.
        {"  Zahlungsauftrag   Bank  ", "de", "Zah" + shy + "lungs" + shy + "auf" + shy + "trag Bank"},
        {"Bank", "de", "Bank"},
        {"", "de", ""},
        {"   ", "de", ""},
        // A line break is no word boundary of the split: both words form one piece, and keep it.
        {"Zahlungsauftrag\nBank", "de", "Zah" + shy + "lungs" + shy + "auf" + shy + "trag\nBank"},
        // An emoji before the word: the points are found from the word's real end.
        {"\U0001F600Zahlungsauftrag", "de", "\U0001F600Zah" + shy + "lungs" + shy + "auf" + shy + "trag"},
        // Bytes that are no UTF-8 stay as they are.
        {"Zahlungsauftrag\xFF", "de", "Zahlungsauftrag\xFF"},
    };
    for (const auto& c : cases) {
        const auto result = hyphenated(c.text, Locale(c.locale));
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

TEST(HyphenatedText, LeavesTextUnchangedWhereTheLocaleHasNoHyphenation) {
    for (const char* text : {"  Zahlungsauftrag   Bank  ", "hyphenation", ""})
        EXPECT_EQ(hyphenated(text, Locale("xx_XX")), text);
}

TEST(HyphenatedText, TakesAnyHyphenAndKeepsTheLettersInOrder) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    EXPECT_EQ(hyphenated("Zahlungsauftrag", Locale("de"), "-"), "Zah-lungs-auf-trag");
    EXPECT_EQ(hyphenated("Zahlungsauftrag", Locale("de"), "<->"), "Zah<->lungs<->auf<->trag");
    const std::string sentence = "Die Vermögensübersicht zeigt Kontostände und Wertschriftendepots";
    EXPECT_EQ(withoutSoftHyphens(hyphenated(sentence, Locale("de_CH"))), sentence);
    EXPECT_NE(hyphenated(sentence, Locale("de_CH")), sentence);
}

class TemporaryBundle : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("hvk-hyphenated-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        Locale::setPreferredLanguages(std::nullopt);
    }
    void table(const std::string& folder, const std::string& text) {
        std::filesystem::create_directories(root / folder);
        std::ofstream(root / folder / "Localizable.strings") << text;
    }
    std::filesystem::path root;
};

TEST_F(TemporaryBundle, TheLocalizationBundleIsTheFolderOfTheLocalesLanguage) {
    table("de.lproj", "\"k\" = \"Deutsch\";");
    table("en.lproj", "\"k\" = \"English\";");
    const auto bundle = Bundle::at(root).value();
    EXPECT_EQ(localizationBundle(Locale("de_CH"), bundle).resourcePath(), root / "de.lproj");
    EXPECT_EQ(localizationBundle(Locale("en-GB"), bundle).resourcePath(), root / "en.lproj");
    // No such language: the platform's choice falls back to English.
    EXPECT_EQ(localizationBundle(Locale("fr_CH"), bundle).resourcePath(), root / "en.lproj");
    EXPECT_EQ(localizationBundle(Locale(""), bundle).resourcePath(), root);
    const auto empty = Bundle::at(root / "de.lproj").value();
    EXPECT_EQ(localizationBundle(Locale("de"), empty).resourcePath(), empty.resourcePath());
}

TEST(HyphenatedTextView, ShowsTheVerbatimTextHyphenatedForTheEnvironmentsLocale) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    TestHost host{AnyView(HyphenatedText("Zahlungsauftrag", true)).environment<LocaleKey>(Locale("de_CH"))};
    EXPECT_TRUE(host.exists(byText("Zah" + shy + "lungs" + shy + "auf" + shy + "trag")));
    TestHost english{AnyView(HyphenatedText("hyphenation", true)).environment<LocaleKey>(Locale("en_US"))};
    EXPECT_TRUE(english.exists(byText("hy" + shy + "phen" + shy + "ation")));
}

TEST(HyphenatedTextView, ShowsAKeyWithoutTranslationHyphenated) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    Locale::setPreferredLanguages(std::vector<std::string>{"de-CH"});
    TestHost host{AnyView(HyphenatedText("Zahlungsauftrag")).environment<LocaleKey>(Locale("de_CH"))};
    EXPECT_TRUE(host.exists(byText("Zah" + shy + "lungs" + shy + "auf" + shy + "trag")));
    Locale::setPreferredLanguages(std::nullopt);
}

TEST(HyphenatedTextView, ATextShownAsItIsToBeIsDrawnOnce) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    const std::string label = "Zah" + shy + "lungs" + shy + "auf" + shy + "trag";
    struct Case {
        HyphenatedText view;
        const char* locale;
        std::string shown;
    };
    // Hyphenated already (as a tile's label made after the dictionary was read), a text the
    // locale cannot hyphenate, and one the view hyphenates itself with the dictionary read: what
    // the first drawing shows is what stays. Drawn whole first and hyphenated a drawing later, a
    // long word ran out of its narrow column for as long as a busy device took to draw again.
    for (const auto& c : {Case{HyphenatedText(label, true, false), "de_CH", label},
                          Case{HyphenatedText("Zahlungsauftrag", true), "xx", "Zahlungsauftrag"},
                          Case{HyphenatedText("Zahlungsauftrag", true), "de_CH", label}}) {
        TestHost host{AnyView(c.view).environment<LocaleKey>(Locale(c.locale))};
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byText(c.shown))) << c.locale;
        EXPECT_EQ(host.bodyRuns<HyphenatedText>(), 1u) << c.shown;
    }
}

// A label under a locale the screen can switch.
struct SwitchingLocale {
    AnyView body(ViewContext& cx) const {
        auto locale = cx.state<std::string>("de_CH");
        return VStack({
            AnyView(HyphenatedText("Zahlungsauftrag hyphenation", true)).environment<LocaleKey>(Locale(*locale)),
            Button("english", [locale] { locale.set("en_US"); }),
            Button("none", [locale] { locale.set("xx"); }),
        });
    }
};

TEST(HyphenatedTextView, StartsAgainWhenTheLocaleChanges) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    TestHost host{AnyView(SwitchingLocale{})};
    // German patterns do not break the English word where English ones do.
    EXPECT_TRUE(host.exists(byText(hyphenated("Zahlungsauftrag hyphenation", Locale("de_CH")))));
    host.find(byText("english")).tap();
    EXPECT_TRUE(host.exists(byText(hyphenated("Zahlungsauftrag hyphenation", Locale("en_US")))));
    EXPECT_NE(hyphenated("Zahlungsauftrag hyphenation", Locale("de_CH")),
              hyphenated("Zahlungsauftrag hyphenation", Locale("en_US")));
    host.find(byText("none")).tap();
    EXPECT_TRUE(host.exists(byText("Zahlungsauftrag hyphenation")));
}

TEST(HyphenatedTextView, TheTextFactoryHyphenatesForTheGivenLocale) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    TestHost host{hyphenatedText("Zahlungsauftrag", true, Locale("de"))};
    EXPECT_TRUE(host.exists(byText("Zah" + shy + "lungs" + shy + "auf" + shy + "trag")));
    TestHost plain{hyphenatedText("Zahlungsauftrag", true, Locale("xx"))};
    EXPECT_TRUE(plain.exists(byText("Zahlungsauftrag")));
}

TEST(HyphenatedTextView, HyphenatesOffTheMainThreadWhileTheDictionaryIsRead) {
    if (!haveDictionaries())
        GTEST_SKIP() << "no hyphenation dictionaries installed";
    // Forget what was read; the small English dictionary keeps the test quick.
    setHyphenationDictionaryDirectory(std::nullopt);
    ASSERT_FALSE(isHyphenationReadyForLocale(Locale("en_US")));
    TestHost host{AnyView(HyphenatedText("hyphenation", true)).environment<LocaleKey>(Locale("en_US"))};
    EXPECT_TRUE(host.exists(byText("hyphenation"))); // the screen is not held up
    const std::string expected = "hy" + shy + "phen" + shy + "ation";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!host.exists(byText(expected)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MainQueue::shared().runUntilIdle();
        host.runUntilIdle();
    }
    EXPECT_TRUE(host.exists(byText(expected)));
    EXPECT_TRUE(isHyphenationReadyForLocale(Locale("en_US")));
}

} // namespace
} // namespace hvk
