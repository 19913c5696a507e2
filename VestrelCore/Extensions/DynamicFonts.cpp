/*
 * Turns a font name, a text style and a weight into a native or a declarative font. Both routes
 * take the weight from the name if asked, and send empty and San Francisco names to the system
 * font. They part at other names: the native route uses the named face without a weight, while the
 * declarative one applies the weight and passes the text style along. The lookup tables are built
 * on first use and shared by later calls.
 */
#include "VestrelCore/Extensions/DynamicFonts.h"

#include <cctype>

namespace hvk {

namespace {
// Keys are lower-case because the lookup lowers its word first. Each weight occurs once, which
// lets `systemFontName` search the table backwards by value.
const std::map<std::string, Font::Weight, std::less<>>& weightTable() {
    static const std::map<std::string, Font::Weight, std::less<>> table{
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
    return table;
}

// The match is on the prefix and is case-sensitive: "SFProText-Bold" and ".SFUI-Bold" match,
// "sfpro" does not.
bool isSanFrancisco(std::string_view name) {
    return name.starts_with("SF") || name.starts_with(".SF");
}

std::string systemFontName(Font::Weight weight) {
    for (const auto& [word, value] : weightTable())
        if (value == weight) {
            // Only the first letter is raised, so `ultraLight` gives ".SFUI-Ultralight";
            // `weightFromFontName` lowers the word and reads the same weight back.
            std::string capitalised = word;
            capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
            return ".SFUI-" + capitalised;
        }
    return ".SFUI-Regular";
}
} // namespace

Font::Weight weightFromFontName(std::string_view name,
                                const std::map<std::string, Font::Weight, std::less<>>& table) {
    // The last dash counts: "Some-Face-SemiBold" gives "semibold". A name without a dash is looked
    // up whole, and one ending in a dash gives an empty word, which the shared table does not
    // hold, hence regular.
    auto dash = name.rfind('-');
    std::string word(dash == std::string_view::npos ? name : name.substr(dash + 1));
    for (auto& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = table.find(word);
    return found == table.end() ? Font::Weight::regular : found->second;
}

UIFont UIFont::systemFont(double size, Font::Weight weight) {
    return UIFont{systemFontName(weight), size, weight, true};
}

UIFont UIFont::named(std::string name, double size) {
    return UIFont{std::move(name), size, Font::Weight::regular, false};
}

const std::map<std::string, Font::Weight, std::less<>>& UIFont::weightsByName() {
    return weightTable();
}

double UIFont::defaultPointSize(UIFontTextStyle style) noexcept {
    return preferredPointSize(style, defaultTraitCollection());
}

double UIFont::currentPointSize(UIFontTextStyle style) noexcept {
    return preferredPointSize(style, preferredContentSizeCategory());
}

UIFont UIFont::dynamicFont(std::string_view name, UIFontTextStyle style, Font::Weight weight,
                           bool weightFromName) {
    // Runs before the system-font test, so ".SFUI-Bold" replaces the passed weight with bold. For
    // a named face the weight has no effect, since `named` sets regular.
    if (weightFromName)
        weight = weightFromFontName(name, weightsByName());
    const double size = defaultPointSize(style);
    if (name.empty() || isSanFrancisco(name))
        return systemFont(size, weight);
    return named(std::string(name), size);
}

const std::map<std::string, Font::Weight, std::less<>>& DynamicFonts::weightsByName() {
    return weightTable();
}

// The two enums name their first title and caption differently, so `title` maps to `title1` and
// `caption` to `caption1`.
const std::map<TextStyle, UIFontTextStyle>& DynamicFonts::uiTextStyles() {
    static const std::map<TextStyle, UIFontTextStyle> table{
        {TextStyle::largeTitle, UIFontTextStyle::largeTitle},
        {TextStyle::title, UIFontTextStyle::title1},
        {TextStyle::title2, UIFontTextStyle::title2},
        {TextStyle::title3, UIFontTextStyle::title3},
        {TextStyle::headline, UIFontTextStyle::headline},
        {TextStyle::subheadline, UIFontTextStyle::subheadline},
        {TextStyle::body, UIFontTextStyle::body},
        {TextStyle::callout, UIFontTextStyle::callout},
        {TextStyle::footnote, UIFontTextStyle::footnote},
        {TextStyle::caption, UIFontTextStyle::caption1},
        {TextStyle::caption2, UIFontTextStyle::caption2},
    };
    return table;
}

const std::map<TextStyle, Font>& DynamicFonts::textStyleFonts() {
    static const std::map<TextStyle, Font> table{
        {TextStyle::largeTitle, Font::largeTitle},
        {TextStyle::title, Font::title},
        {TextStyle::title2, Font::title2},
        {TextStyle::title3, Font::title3},
        {TextStyle::headline, Font::headline},
        {TextStyle::subheadline, Font::subheadline},
        {TextStyle::body, Font::body},
        {TextStyle::callout, Font::callout},
        {TextStyle::footnote, Font::footnote},
        {TextStyle::caption, Font::caption},
        {TextStyle::caption2, Font::caption2},
    };
    return table;
}

namespace {
UIFontTextStyle nativeStyle(TextStyle style) {
    const auto& table = DynamicFonts::uiTextStyles();
    auto found = table.find(style);
    return found == table.end() ? UIFontTextStyle::body : found->second;
}
} // namespace

double DynamicFonts::defaultPointSize(TextStyle style) noexcept {
    return UIFont::defaultPointSize(nativeStyle(style));
}

double DynamicFonts::currentPointSize(TextStyle style) noexcept {
    return UIFont::currentPointSize(nativeStyle(style));
}

Font DynamicFonts::dynamicFont(std::string_view name, TextStyle style, Font::Weight weight,
                               bool weightFromName) {
    if (weightFromName)
        weight = weightFromFontName(name, weightsByName());
    if (name.empty() || isSanFrancisco(name)) {
        const auto& predefined = textStyleFonts();
        // A style found in the table keeps its predefined font and just changes weight. A style
        // without an entry gets a system font at body's default size, because `nativeStyle` falls
        // back to body.
        if (auto found = predefined.find(style); found != predefined.end())
            return found->second.weighted(weight);
        return Font::system(defaultPointSize(style), weight, Font::Design::default_);
    }
    return Font::custom(std::string(name), defaultPointSize(style), style).weighted(weight);
}

Font DynamicFonts::font(const UIFont& uiFont, TextStyle style) {
    // The native font's size and weight fields are not used. The regular passed here is replaced
    // by the weight in the name: ".SFUI-Semibold" with `body` gives the predefined body font in
    // semibold.
    return dynamicFont(uiFont.fontName, style, Font::Weight::regular, true);
}

} // namespace hvk
