#include "VestrelCore/Design/Typography.h"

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

constexpr std::string_view declarativeNames[] = {
#define HVK_DECLARATIVE_NAME(name) #name,
    HVK_DECLARATIVE_FONTS(HVK_DECLARATIVE_NAME)
#undef HVK_DECLARATIVE_NAME
};
static_assert(std::size(declarativeNames) == declarativeFontCount);

const GridEntry& gridEntry(std::string_view name) {
    for (const auto& entry : grid)
        if (entry.name == name)
            return entry;
    return grid[0]; // every declarative name is a grid name (checked by the tests)
}

constexpr std::pair<std::string_view, Font::Weight> weightWords[] = {
    {"ultralight", Font::Weight::ultraLight},
    {"thin", Font::Weight::thin},
    {"light", Font::Weight::light},
    {"regular", Font::Weight::regular},
    {"medium", Font::Weight::medium},
    {"semibold", Font::Weight::semibold},
    {"bold", Font::Weight::bold},
    {"heavy", Font::Weight::heavy},
    {"black", Font::Weight::black},
};

UIFontTextStyle nativeStyle(TextStyle style) {
    switch (style) {
    case TextStyle::largeTitle:
        return UIFontTextStyle::largeTitle;
    case TextStyle::title:
        return UIFontTextStyle::title1;
    case TextStyle::title2:
        return UIFontTextStyle::title2;
    case TextStyle::title3:
        return UIFontTextStyle::title3;
    case TextStyle::headline:
        return UIFontTextStyle::headline;
    case TextStyle::subheadline:
        return UIFontTextStyle::subheadline;
    case TextStyle::callout:
        return UIFontTextStyle::callout;
    case TextStyle::footnote:
        return UIFontTextStyle::footnote;
    case TextStyle::caption:
        return UIFontTextStyle::caption1;
    case TextStyle::caption2:
        return UIFontTextStyle::caption2;
    case TextStyle::body:
        break;
    }
    return UIFontTextStyle::body;
}

} // namespace

FontProviderSlot::FontProviderSlot(Resolver resolve)
    : resolve_(std::move(resolve)) {}

const FontProvider& FontProviderSlot::provider() {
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
    for (const auto& [word, weight] : weightWords)
        if (weight == font.weight) {
            std::string capitalised(word);
            capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
            return ".SFUI-" + capitalised;
        }
    return ".SFUI-Regular";
}

Font dynamicFont(std::string_view fontName, TextStyle style, std::optional<Font::Weight> weight) {
    if (!weight) {
        auto dash = fontName.rfind('-');
        std::string word(dash == std::string_view::npos ? fontName : fontName.substr(dash + 1));
        for (auto& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        weight = Font::Weight::regular;
        for (const auto& [known, value] : weightWords)
            if (word == known)
                weight = value;
    }
    if (fontName.starts_with("SF") || fontName.starts_with(".SF"))
        return Font::system(style, *weight);
    return Font::custom(std::string(fontName),
                        preferredPointSize(nativeStyle(style), DynamicTypeSize::medium), style)
        .weighted(*weight);
}

DeclarativeFonts::DeclarativeFonts(FontProviderSlot::Resolver resolve)
    : slot_(std::move(resolve)) {}

const Font& DeclarativeFonts::font(DeclarativeFont which) {
    auto i = static_cast<std::size_t>(which);
    std::call_once(once_[i], [&] {
        const auto& entry = gridEntry(name(which));
        Font fixed = slot_.provider().font(entry.role, entry.weight, entry.step);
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
