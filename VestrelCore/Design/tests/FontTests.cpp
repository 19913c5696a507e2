/*
 * Checks how fonts get their size, weight and text style, from the providers up to the Typography
 * constants and the style sheet. A DefaultFontProvider fixes its sizes when it is made, while the
 * DeclarativeFonts built on a provider's weights stay relative and follow the user's text size.
 * DeclarativeFonts and FontProviderSlot each resolve their provider on first use and keep it,
 * which the tests show by counting resolutions.
 */
#include "DesignTestSupport.h"

#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/Typography.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>
#include <vector>

namespace hvk {
namespace {

// The position in this list is also the index into the size tables of the next test, so the two
// must keep the same order.
const SizeStep allSteps[] = {SizeStep::XXS, SizeStep::XS, SizeStep::S,
                             SizeStep::M,   SizeStep::L,  SizeStep::XL};
const FontWeightWord allWeights[] = {FontWeightWord::regular, FontWeightWord::medium, FontWeightWord::strong};

TEST(DefaultFontProvider, TakesEachStepsSizeFromItsTextStyleAndStrongIsBold) {
    // At the standard text size: caption2, footnote, subheadline, body, title1, largeTitle.
    const double standard[] = {11, 13, 15, 17, 28, 34};
    // At the largest accessibility size the steps still follow title1 and largeTitle, not title2/3.
    const double largest[] = {40, 44, 49, 53, 58, 60};
    // The text sizes are passed in, so the result does not depend on the process-wide setting that
    // other tests change.
    DefaultFontProvider normal(DynamicTypeSize::large), huge(DynamicTypeSize::accessibility5);
    for (std::size_t i = 0; i < 6; ++i)
        for (auto role : {FontRole::body, FontRole::title}) {
            // At i = 3, the step M, both roles must give 17 here and 53 at the largest size.
            EXPECT_EQ(normal.font(role, FontWeightWord::regular, allSteps[i]).size, standard[i]) << i;
            EXPECT_EQ(huge.font(role, FontWeightWord::regular, allSteps[i]).size, largest[i]) << i;
        }
    EXPECT_EQ(normal.bodyStrongM().weight, Font::Weight::bold);
    EXPECT_EQ(normal.titleStrongXL().weight, Font::Weight::bold);
    EXPECT_EQ(normal.bodyMediumXS().weight, Font::Weight::medium);
    EXPECT_EQ(normal.titleRegularL().weight, Font::Weight::regular);
    EXPECT_FALSE(normal.bodyRegularM().relative) << "provider fonts keep their point size";
}

TEST(DefaultFontProvider, TitleAndBodyFontsOfTheSameWeightAndStepAreEqual) {
    DefaultFontProvider fonts(DynamicTypeSize::xLarge);
    EXPECT_EQ(fonts.bodyMediumL(), fonts.titleMediumL());
    // The whole fonts are compared, so in this provider the role must leave no trace in the
    // result, be it size or weight.
    for (auto weight : allWeights)
        for (auto step : allSteps)
            EXPECT_EQ(fonts.font(FontRole::body, weight, step), fonts.font(FontRole::title, weight, step));
}

TEST(DefaultFontProvider, KeepsTheTextSizeInForceWhenMade) {
    auto before = preferredContentSizeCategory();
    setPreferredContentSizeCategory(DynamicTypeSize::xxxLarge);
    DefaultFontProvider made;
    setPreferredContentSizeCategory(DynamicTypeSize::xSmall);
    // Made under xxxLarge, this provider still gives 23 although xSmall is now in force. The one
    // made on the next line gives 14.
    EXPECT_EQ(made.bodyRegularM().size, 23);
    EXPECT_EQ(DefaultFontProvider().bodyRegularM().size, 14);
    setPreferredContentSizeCategory(before);
}

TEST(DynamicFont, FindsTheWeightAfterTheLastDashAndKeepsSystemFontsOnTheTextStyle) {
    struct Case {
        const char* name;
        Font::Weight weight;
        bool system;
    };
    // A name without a dash is read as a whole: UltraLight is a weight by itself, and .SFUI names
    // none and falls back to regular. Italic is no weight word, so Brand-Italic is regular too.
    const Case cases[] = {
        {".SFUI-Medium", Font::Weight::medium, true},     {".SFUI-Bold", Font::Weight::bold, true},
        {"SFPro-SemiBold", Font::Weight::semibold, true}, {".SFUI-Regular", Font::Weight::regular, true},
        {".SFUI", Font::Weight::regular, true},           {"Brand-Black", Font::Weight::black, false},
        {"Brand-Italic", Font::Weight::regular, false},   {"UltraLight", Font::Weight::ultraLight, false},
    };
    for (const auto& c : cases) {
        Font font = dynamicFont(c.name, TextStyle::footnote);
        EXPECT_EQ(font.weight, c.weight) << c.name;
        // An empty family marks a system font; other names must be kept as the family.
        EXPECT_EQ(font.family.empty(), c.system) << c.name;
        EXPECT_EQ(font.style, TextStyle::footnote) << c.name;
        EXPECT_TRUE(font.relative) << c.name;
        if (!c.system) {
            EXPECT_EQ(font.size, 12) << "custom fonts take the medium text size: " << c.name;
        }
    }
    // A weight passed by the caller wins over the one in the name, here thin over Black.
    EXPECT_EQ(dynamicFont("Brand-Black", TextStyle::body, Font::Weight::thin).weight, Font::Weight::thin);
}

TEST(DeclarativeFonts, AreTextStyleFontsAtTheProvidersWeightsAndResolveTheProviderOnce) {
    std::atomic<int> resolutions = 0;
    // The provider is made at a large accessibility size on purpose. The checks below ask for a
    // text style and a relative font, not for that provider's point size.
    DeclarativeFonts fonts([&] {
        ++resolutions;
        return std::make_shared<const DefaultFontProvider>(DynamicTypeSize::accessibility3);
    });
    struct Case {
        DeclarativeFont which;
        TextStyle style;
        Font::Weight weight;
    };
    const Case cases[] = {
        {DeclarativeFont::bodyRegularXXS, TextStyle::caption2, Font::Weight::regular},
        {DeclarativeFont::bodyMediumXS, TextStyle::footnote, Font::Weight::medium},
        {DeclarativeFont::bodyMediumM, TextStyle::body, Font::Weight::medium},
        {DeclarativeFont::bodyStrongS, TextStyle::subheadline, Font::Weight::bold},
        {DeclarativeFont::bodyRegularL, TextStyle::title, Font::Weight::regular},
        {DeclarativeFont::titleRegularXL, TextStyle::largeTitle, Font::Weight::regular},
        {DeclarativeFont::titleMediumL, TextStyle::title, Font::Weight::medium},
        {DeclarativeFont::titleStrongXL, TextStyle::largeTitle, Font::Weight::bold},
    };
    for (const auto& c : cases) {
        const Font& font = fonts.font(c.which);
        EXPECT_EQ(font.style, c.style) << name(c.which);
        EXPECT_EQ(font.weight, c.weight) << name(c.which);
        EXPECT_TRUE(font.relative) << name(c.which) << " must follow the user's text size";
        EXPECT_EQ(font.token, name(c.which));
        // The same address on the second call shows that the font is stored, so a reference to it
        // can be kept while the object lives.
        EXPECT_EQ(&font, &fonts.font(c.which));
    }
    // Reads the whole grid, including fonts without a case above, so that a provider resolved once
    // per font would push the count past 1.
    for (std::size_t i = 0; i < declarativeFontCount; ++i)
        fonts.font(static_cast<DeclarativeFont>(i));
    EXPECT_EQ(resolutions.load(), 1);
}

TEST(FontProviderSlot, ResolvesOnceUnderConcurrentFirstUseAndIgnoresLaterRegistrations) {
    std::atomic<int> resolutions = 0;
    FontProviderSlot slot([&]() -> std::shared_ptr<const FontProvider> {
        ++resolutions;
        // Keeps the first resolution open long enough for the other readers to arrive while it is
        // still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Each resolution makes a different provider, as a changed registration would.
        return std::make_shared<const DefaultFontProvider>(resolutions == 1 ? DynamicTypeSize::large
                                                                            : DynamicTypeSize::xSmall);
    });
    std::vector<std::thread> readers;
    std::vector<const FontProvider*> seen(8);
    for (int i = 0; i < 8; ++i)
        readers.emplace_back([&, i] { seen[i] = &slot.provider(); });
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(resolutions.load(), 1);
    for (auto* s : seen)
        EXPECT_EQ(s, seen[0]);
    // 17 is the body size at large, from the first resolution. A second one would have brought a
    // provider at xSmall, where the same font is 14.
    EXPECT_EQ(slot.provider().bodyRegularM().size, 17);
}

TEST(Typography, ConstantsComeFromTheRegisteredProvider) {
    // Registers a provider only if the container has none, so this test works alone as well as
    // after others in the same process.
    design_test::ensureFontProvider();
    EXPECT_EQ(Typography::bodyMediumM(),
              Font::system(TextStyle::body, Font::Weight::medium).withToken("bodyMediumM"));
    EXPECT_EQ(Typography::titleStrongXL().weight, Font::Weight::bold);
    EXPECT_EQ(Typography::systemFootnote(), Font::footnote);
    EXPECT_EQ(Typography::systemTitle(), Font::title);
}

TEST(Typography, ThePageStyleSheetHasEveryGridFontAtTheStandardSize) {
    auto css = design_test::readFile(design_test::sourceDir() / "web/tokens.css");
    ASSERT_TRUE(css.has_value()) << "web/tokens.css is missing; run scripts/gen_tokens.py";
    // The sheet holds the sizes of the standard text size, which is large.
    DefaultFontProvider fonts(DynamicTypeSize::large);
    // The loop indices are cast to the enums, so these lists must follow the enums' order. With r
    // = 0, w = 1 and s = 3 the name is bodyMediumM, and the sheet must give it weight 500 and
    // 17px.
    const char* roles[] = {"body", "title"};
    const char* words[] = {"Regular", "Medium", "Strong"};
    const char* steps[] = {"XXS", "XS", "S", "M", "L", "XL"};
    const int weights[] = {400, 500, 700};
    for (int r = 0; r < 2; ++r)
        for (int w = 0; w < 3; ++w)
            for (int s = 0; s < 6; ++s) {
                std::string name = std::string(roles[r]) + words[w] + steps[s];
                std::smatch m;
                // Only whole pixel sizes match; a fractional one would be reported as a missing
                // font.
                ASSERT_TRUE(std::regex_search(*css, m, std::regex("--font-" + name + ": (\\d+) (\\d+)px/")))
                    << name;
                Font font = fonts.font(static_cast<FontRole>(r), static_cast<FontWeightWord>(w),
                                       static_cast<SizeStep>(s));
                EXPECT_EQ(std::stoi(m[1].str()), weights[w]) << name;
                EXPECT_EQ(std::stod(m[2].str()), font.size) << name;
            }
}

} // namespace
} // namespace hvk
