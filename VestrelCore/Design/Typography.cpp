/*
 * Turns fixed-size grid fonts into fonts that follow the user's text size, each derived on first
 * read and then kept. A DeclarativeFont gives its name, the name its grid row, and the row the
 * fixed font from the provider; that font's name and the row's step then yield the text-style
 * font. The provider must be registered before the first read, as it is not looked up again.
 */
#include "VestrelCore/Design/Typography.h"

#include "VestrelCore/Extensions/DynamicFonts.h"

#include "di/Container.h"

#include <cctype>

namespace hvk {

namespace {

struct GridEntry {
    std::string_view name;
    FontRole role;
    FontWeightWord weight;
    SizeStep step;
};
constexpr GridEntry grid[] = {
#define HVK_GRID_ENTRY(name, role, weight, step)                                                             \
    {#name, FontRole::role, FontWeightWord::weight, SizeStep::step},
    HVK_FONT_GRID(HVK_GRID_ENTRY)
#undef HVK_GRID_ENTRY
};

// Expanded from the same list as the enum, so an enumerator's value is its index here.
constexpr std::string_view declarativeNames[] = {
#define HVK_DECLARATIVE_NAME(name) #name,
    HVK_DECLARATIVE_FONTS(HVK_DECLARATIVE_NAME)
#undef HVK_DECLARATIVE_NAME
};
// The count also sizes the arrays in DeclarativeFonts, so a name added to the list without raising
// it stops the build here.
static_assert(std::size(declarativeNames) == declarativeFontCount);

const GridEntry& gridEntry(std::string_view name) {
    for (const auto& entry : grid)
        if (entry.name == name)
            return entry;
    return grid[0]; // every declarative name is a grid name (checked by the tests)
}

} // namespace

FontProviderSlot::FontProviderSlot(Resolver resolve)
    : resolve_(std::move(resolve)) {}

const FontProvider& FontProviderSlot::provider() {
    // If the resolver throws, the flag stays unset and the next call tries again.
    std::call_once(once_, [this] { provider_ = resolve_(); });
    return *provider_;
}

FontProviderSlot::Resolver FontProviderSlot::fromSharedContainer() {
    return
        []() -> std::shared_ptr<const FontProvider> { return Container::shared().resolve<FontProvider>(); };
}

std::string_view name(DeclarativeFont font) noexcept {
    return declarativeNames[static_cast<std::size_t>(font)];
}

std::string fontName(const Font& font) {
    if (!font.family.empty())
        return font.family;
    return UIFont::systemFont(font.size, font.weight).fontName;
}

Font dynamicFont(std::string_view fontName, TextStyle style, std::optional<Font::Weight> weight) {
    // Regular fills in for an absent weight; the last argument tells that case from an explicit
    // regular.
    return DynamicFonts::dynamicFont(fontName, style, weight.value_or(Font::Weight::regular), !weight);
}

DeclarativeFonts::DeclarativeFonts(FontProviderSlot::Resolver resolve)
    : slot_(std::move(resolve)) {}

const Font& DeclarativeFonts::font(DeclarativeFont which) {
    auto i = static_cast<std::size_t>(which);
    // One flag per font: threads that want the same font wait for a single derivation, and later
    // reads go straight to the stored value.
    std::call_once(once_[i], [&] {
        const auto& entry = gridEntry(name(which));
        Font fixed = slot_.provider().font(entry.role, entry.weight, entry.step);
        // The fixed font's size is dropped here: just its name goes on, and the step chooses the
        // text style.
        fonts_[i] =
            dynamicFont(fontName(fixed), declarativeTextStyle(entry.step)).withToken(std::string(entry.name));
    });
    return *fonts_[i];
}

DeclarativeFonts& Typography::shared() {
    static DeclarativeFonts fonts(FontProviderSlot::fromSharedContainer());
    return fonts;
}

const Font& Typography::systemFootnote() {
    static const Font font = Font::footnote;
    return font;
}
const Font& Typography::systemSubheadline() {
    static const Font font = Font::subheadline;
    return font;
}
const Font& Typography::systemBody() {
    static const Font font = Font::body;
    return font;
}
const Font& Typography::systemTitle() {
    static const Font font = Font::title;
    return font;
}

} // namespace hvk
