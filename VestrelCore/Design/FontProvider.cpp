/*
 * Maps the type scale's roles, weights and size steps to system fonts and registers the provider
 * that serves them. Both providers fill a table of 36 fonts in their constructor, and `font` then
 * only reads it, using the same `index` for writing and reading. They differ in where the point
 * size comes from: the user's text size setting or a fixed size.
 */
#include "VestrelCore/Design/FontProvider.h"

#include "VestrelCore/Extensions/DynamicFonts.h"
#include "di/Container.h"

#include <memory>

namespace hvk {

namespace {
// Numbers the grid by role, then weight, then step, with 3 weights per role and 6 steps per
// weight. Title, medium, S gives (1 * 3 + 1) * 6 + 2 = 26; the range is 0 to 35, matching the
// table size. A new weight or step changes these factors and the array sizes.
constexpr std::size_t index(FontRole role, FontWeightWord weight, SizeStep step) {
    return (static_cast<std::size_t>(role) * 3 + static_cast<std::size_t>(weight)) * 6 +
           static_cast<std::size_t>(step);
}
} // namespace

UIFontTextStyle textStyle(SizeStep step) noexcept {
    switch (step) {
    case SizeStep::XXS:
        return UIFontTextStyle::caption2;
    case SizeStep::XS:
        return UIFontTextStyle::footnote;
    case SizeStep::S:
        return UIFontTextStyle::subheadline;
    case SizeStep::M:
        return UIFontTextStyle::body;
    case SizeStep::L:
        return UIFontTextStyle::title1;
    case SizeStep::XL:
        break;
    }
    return UIFontTextStyle::largeTitle;
}

// Must stay in line with `textStyle` above, so that scaling and fixed fonts agree on each step;
// the L step is `title` here and `title1` there.
TextStyle declarativeTextStyle(SizeStep step) noexcept {
    switch (step) {
    case SizeStep::XXS:
        return TextStyle::caption2;
    case SizeStep::XS:
        return TextStyle::footnote;
    case SizeStep::S:
        return TextStyle::subheadline;
    case SizeStep::M:
        return TextStyle::body;
    case SizeStep::L:
        return TextStyle::title;
    case SizeStep::XL:
        break;
    }
    return TextStyle::largeTitle;
}

Font::Weight fontWeight(FontWeightWord weight) noexcept {
    switch (weight) {
    case FontWeightWord::regular:
        return Font::Weight::regular;
    case FontWeightWord::medium:
        return Font::Weight::medium;
    case FontWeightWord::strong:
        break;
    }
    return Font::Weight::bold;
}

// The text size setting is read once, here. A later change does not reach the fonts already in the
// table.
DefaultFontProvider::DefaultFontProvider()
    : DefaultFontProvider(preferredContentSizeCategory()) {}

DefaultFontProvider::DefaultFontProvider(DynamicTypeSize textSize) {
    // Both roles share the body fonts: they differ only by name.
    for (auto role : {FontRole::body, FontRole::title})
        for (auto weight : {FontWeightWord::regular, FontWeightWord::medium, FontWeightWord::strong})
            for (auto step :
                 {SizeStep::XXS, SizeStep::XS, SizeStep::S, SizeStep::M, SizeStep::L, SizeStep::XL})
                fonts_[index(role, weight, step)] =
                    Font::system(preferredPointSize(textStyle(step), textSize), fontWeight(weight));
}

Font DefaultFontProvider::font(FontRole role, FontWeightWord weight, SizeStep step) const {
    return fonts_[index(role, weight, step)];
}

CustomFontProvider::CustomFontProvider() {
    for (auto role : {FontRole::body, FontRole::title})
        for (auto weight : {FontWeightWord::regular, FontWeightWord::medium, FontWeightWord::strong})
            for (auto step :
                 {SizeStep::XXS, SizeStep::XS, SizeStep::S, SizeStep::M, SizeStep::L, SizeStep::XL}) {
                // Every name is a San Francisco face, so this is the system font at the fixed size.
                auto face = UIFont::dynamicFont(fontName(role, weight), textStyle(step), fontWeight(weight), true);
                // Only the point size and weight are taken from the face; its name is not carried
                // into the stored font.
                fonts_[index(role, weight, step)] = Font::system(face.pointSize, face.weight);
            }
}

Font CustomFontProvider::font(FontRole role, FontWeightWord weight, SizeStep step) const {
    return fonts_[index(role, weight, step)];
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view CustomFontProvider::fontName(FontRole role, FontWeightWord weight) noexcept {
    const bool body = role == FontRole::body;
    switch (weight) {
    case FontWeightWord::regular:
        return body ? "SFProText-Regular" : "SFProDisplay-Regular";
    case FontWeightWord::medium:
        return body ? "SFProText-Medium" : "SFProDisplay-Medium";
    case FontWeightWord::strong:
        break;
    }
    return body ? "SFProText-Bold" : "SFProDisplay-Bold";
}

// The factory names the interface pointer as its return type, since `make_shared` yields a pointer
// to the concrete class.
void registerFontProvider(Container& container) {
    container
        .register_<FontProvider>(
            [] { return std::shared_ptr<FontProvider>(std::make_shared<DefaultFontProvider>()); })
        .scope(Scope::application);
}

} // namespace hvk
