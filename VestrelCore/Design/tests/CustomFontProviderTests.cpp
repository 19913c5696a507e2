/*
 * Checks that CustomFontProvider keeps the point sizes of the medium text size and takes each
 * font's weight from its face name. The first test changes the process-wide text size only while
 * it makes its two providers; the second goes through the three weights of both roles.
 */
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/TextSizes.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

TEST(CustomFontProvider, StaysAtTheMediumSizesWhateverTheTextSize) {
    const auto before = preferredContentSizeCategory();
    setPreferredContentSizeCategory(DynamicTypeSize::accessibility5);
    CustomFontProvider custom;
    DefaultFontProvider scaled;
    // Put back before any check runs. The scaled provider still reports the larger size below,
    // because a default provider keeps the text size it was made under.
    setPreferredContentSizeCategory(before);

    EXPECT_EQ(custom.bodyRegularM().size, 16) << "the body size of the medium category";
    EXPECT_GT(scaled.bodyRegularM().size, custom.bodyRegularM().size);
    const SizeStep steps[] = {SizeStep::XXS, SizeStep::XS, SizeStep::S,
                              SizeStep::M,   SizeStep::L,  SizeStep::XL};
    for (auto role : {FontRole::body, FontRole::title})
        for (auto step : steps)
            EXPECT_EQ(custom.font(role, FontWeightWord::medium, step).size,
                      preferredPointSize(textStyle(step), DynamicTypeSize::medium))
                << static_cast<int>(step);
}

TEST(CustomFontProvider, TakesTheWeightFromTheFaceName) {
    CustomFontProvider fonts;
    struct Case {
        FontRole role;
        FontWeightWord weight;
        const char* name;
        Font::Weight expected;
    };
    const Case cases[] = {
        {FontRole::body, FontWeightWord::regular, "SFProText-Regular", Font::Weight::regular},
        {FontRole::body, FontWeightWord::medium, "SFProText-Medium", Font::Weight::medium},
        {FontRole::body, FontWeightWord::strong, "SFProText-Bold", Font::Weight::bold},
        {FontRole::title, FontWeightWord::regular, "SFProDisplay-Regular", Font::Weight::regular},
        {FontRole::title, FontWeightWord::medium, "SFProDisplay-Medium", Font::Weight::medium},
        {FontRole::title, FontWeightWord::strong, "SFProDisplay-Bold", Font::Weight::bold},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CustomFontProvider::fontName(c.role, c.weight), c.name);
        // One step is enough here, as the weight is expected to follow from the face name and not
        // from the size.
        auto font = fonts.font(c.role, c.weight, SizeStep::S);
        EXPECT_EQ(font.weight, c.expected) << c.name;
        EXPECT_FALSE(font.relative) << c.name;
    }
}

} // namespace
} // namespace hvk
