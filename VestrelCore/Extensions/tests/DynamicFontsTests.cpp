/*
 * Checks how a font name, a text style and a weight become a native UIFont or a declarative Font.
 * Names of the system family give system fonts and other names give custom faces, while the weight
 * is either the one passed in or read from the name. Native fonts keep the point size of the
 * medium content size, whereas declarative fonts are relative to their style and follow the
 * setting. That setting is shared by the process, so the test that changes it puts it back.
 */
#include "VestrelCore/Extensions/DynamicFonts.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using W = Font::Weight;

TEST(DynamicFonts, WeightComesFromTheNameOnlyWhenAsked) {
    struct Case {
        const char* name;
        W given;
        bool fromName;
        W expected;
        bool system;
    };
    // When the weight is read from the name, the given weight plays no part, not even as a
    // fallback: "SFProText-Fancy" with heavy gives regular, and so does "Brand-" with bold. Weight
    // words match in any case, as "ULTRALIGHT" shows.
    const Case cases[] = {
        {"SFProDisplay-Bold", W::light, true, W::bold, true},
        {"SFProDisplay-Bold", W::light, false, W::light, true},
        {"SFProText-Medium", W::regular, true, W::medium, true},
        {"SFProText-Fancy", W::heavy, true, W::regular, true},
        {".SFUI-Semibold", W::regular, true, W::semibold, true},
        {".SFNS", W::thin, false, W::thin, true},
        {"Thin", W::regular, true, W::thin, false},     // the whole name is a weight word
        {"Brand", W::regular, true, W::regular, false}, // no "-": regular
        {"Brand-", W::bold, true, W::regular, false},
        {"Brand-ULTRALIGHT", W::regular, true, W::ultraLight, false},
    };
    for (const auto& c : cases) {
        auto ui = UIFont::dynamicFont(c.name, UIFontTextStyle::body, c.given, c.fromName);
        EXPECT_EQ(ui.isSystemFont, c.system) << c.name;
        if (c.system)
            EXPECT_EQ(ui.weight, c.expected) << c.name;
        else
            EXPECT_EQ(ui.fontName, c.name); // named faces take no weight

        // Unlike the native font, the declarative one carries a weight for named faces too, so it
        // is compared in every case. An empty family marks the system font.
        auto font = DynamicFonts::dynamicFont(c.name, TextStyle::body, c.given, c.fromName);
        EXPECT_EQ(font.weight, c.expected) << c.name;
        EXPECT_EQ(font.family.empty(), c.system) << c.name;
        EXPECT_TRUE(font.relative) << c.name;
        EXPECT_EQ(font.style, TextStyle::body) << c.name;
    }
}

TEST(DynamicFonts, NativeFontsKeepTheDefaultSizeWhileDeclarativeFontsScale) {
    // Saved because the category outlives the test. The loop uses only EXPECT checks, which do not
    // return early, so the restoring call below is reached when one fails.
    const auto saved = preferredContentSizeCategory();
    std::vector<double> nativeSizes, currentSizes;
    for (auto size : {DynamicTypeSize::small, DynamicTypeSize::xxxLarge}) {
        setPreferredContentSizeCategory(size);
        nativeSizes.push_back(
            UIFont::dynamicFont("SFProText-Regular", UIFontTextStyle::body, W::regular, true).pointSize);
        currentSizes.push_back(DynamicFonts::currentPointSize(TextStyle::body));
        EXPECT_TRUE(DynamicFonts::dynamicFont("Brand-Bold", TextStyle::body, W::regular, true).relative);
    }
    setPreferredContentSizeCategory(saved);
    EXPECT_EQ(nativeSizes[0], nativeSizes[1]);
    // Both native sizes equal the one for the medium category, although the loop set only small
    // and xxxLarge.
    EXPECT_EQ(nativeSizes[0], preferredPointSize(UIFontTextStyle::body, DynamicTypeSize::medium));
    EXPECT_LT(currentSizes[0], currentSizes[1]);
    // The medium size holds for a custom face as well, here with the headline style.
    EXPECT_EQ(UIFont::dynamicFont("Brand-Bold", UIFontTextStyle::headline, W::regular, true).pointSize,
              preferredPointSize(UIFontTextStyle::headline, DynamicTypeSize::medium));
}

TEST(DynamicFonts, StylesMapToTheirNativeCounterparts) {
    EXPECT_EQ(DynamicFonts::uiTextStyles().size(), 11u);
    // The two enums name some styles differently: caption pairs with caption1 and title with
    // title1. A lookup with at() throws for a style that has no entry.
    EXPECT_EQ(DynamicFonts::uiTextStyles().at(TextStyle::caption), UIFontTextStyle::caption1);
    EXPECT_EQ(DynamicFonts::uiTextStyles().at(TextStyle::title), UIFontTextStyle::title1);
    EXPECT_EQ(DynamicFonts::defaultPointSize(TextStyle::caption),
              preferredPointSize(UIFontTextStyle::caption1, DynamicTypeSize::medium));
    // A system name gives the style's predefined font, with the weight applied.
    EXPECT_EQ(DynamicFonts::dynamicFont("SFPro", TextStyle::headline, W::light, false),
              Font::headline.weighted(W::light));
    // The weight given is regular, but the name ends in "-Medium" and the flag is set, so medium
    // is expected.
    auto custom = DynamicFonts::dynamicFont("Brand-Medium", TextStyle::caption, W::regular, true);
    EXPECT_EQ(custom, Font::custom("Brand-Medium", DynamicFonts::defaultPointSize(TextStyle::caption),
                                   TextStyle::caption)
                          .weighted(W::medium));
    // From a native font: its name decides face and weight.
    EXPECT_EQ(DynamicFonts::font(UIFont::systemFont(12, W::bold), TextStyle::footnote),
              Font::footnote.weighted(W::bold));
    EXPECT_EQ(UIFont::dynamicFont("", UIFontTextStyle::body, W::medium, false),
              UIFont::systemFont(UIFont::defaultPointSize(UIFontTextStyle::body), W::medium));
}

} // namespace
} // namespace hvk
