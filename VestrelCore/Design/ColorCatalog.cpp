/*
 * Reads the colour catalogue from JSON and serves its colours by name or by token. Text goes
 * through `fromJson`, which checks each light and dark value, and `main` keeps the bundle's result
 * for the whole process. `ColorConstants` sits on top and fills one slot per token on demand, so
 * the shared catalogue is loaded at the first lookup rather than at start-up.
 */
#include "VestrelCore/Design/ColorCatalog.h"

#include "foundation/AsciiText.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/Bundle.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <stdexcept>

namespace hvk {

namespace {

struct CatalogEntry {
    std::string light;
    std::string dark;
    static constexpr auto codingKeys =
        json::keys(json::key("light", &CatalogEntry::light), json::key("dark", &CatalogEntry::dark));
};

constexpr auto hexDigit = ascii::hexDigitValue;

// `where` is the entry and its side, such as "typographyTitle.dark", so the error points at the
// faulty value.
Color::RGBA requireHex(std::string_view text, const std::string& where) {
    auto rgba = parseHexColor(text);
    if (!rgba)
        throw std::invalid_argument("colour " + where + " is not #RRGGBB or #RRGGBBAA: \"" +
                                    std::string(text) + "\"");
    return *rgba;
}

} // namespace

std::optional<Color::RGBA> parseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        return std::nullopt;
    // Alpha starts at 255, so the short form without an alpha pair comes out opaque.
    double channels[4] = {0, 0, 0, 255};
    // Each step takes two digits for one channel. "#FF8000" gives 255, 128 and 0, returned as 1,
    // about 0.502 and 0 with alpha 1. The accepted lengths leave an even number of digits, so `i +
    // 1` stays inside the text.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[channel] = high * 16 + low;
    }
    return Color::RGBA{channels[0] / 255, channels[1] / 255, channels[2] / 255, channels[3] / 255};
}

ColorCatalog ColorCatalog::fromJson(std::string_view text) {
    auto entries = JSONDecoder().decode<std::map<std::string, CatalogEntry>>(text);
    ColorCatalog catalog;
    // One malformed colour throws out of the loop, so a partly filled catalogue is never returned.
    for (auto& [name, entry] : entries) {
        auto light = requireHex(entry.light, name + ".light");
        auto dark = requireHex(entry.dark, name + ".dark");
        catalog.colors_.emplace(name, UIColor(name, light, dark));
    }
    return catalog;
}

std::optional<ColorCatalog> ColorCatalog::inBundle(const Bundle& bundle) {
    auto text = bundle.contents("colors", "json", "Design");
    if (!text)
        return std::nullopt;
    return fromJson(*text);
}

const ColorCatalog& ColorCatalog::main() {
    static const ColorCatalog catalog = [] {
        std::optional<ColorCatalog> found;
        // Parse errors are caught here so that the process stops with their cause in the message;
        // a missing file gets a message of its own below.
        try {
            found = inBundle(Bundle::main());
        } catch (const std::exception& error) {
            fatalError(std::string("the colour catalogue does not parse: ") + error.what());
        }
        if (!found)
            fatalError("the app has no colour catalogue (Design/colors.json)");
        return std::move(*found);
    }();
    return catalog;
}

std::optional<UIColor> ColorCatalog::colorNamed(std::string_view name) const {
    if (auto it = colors_.find(name); it != colors_.end())
        return it->second;
    return std::nullopt;
}

ColorPalette ColorCatalog::palette() const {
    // The returned function owns a copy of the colours, so it may outlive this catalogue, and
    // copies of the function share that one map.
    auto colors = std::make_shared<const std::map<std::string, UIColor, std::less<>>>(colors_);
    return [colors](const std::string& token, ColorScheme scheme) -> std::optional<Color::RGBA> {
        if (auto it = colors->find(token); it != colors->end())
            return it->second.resolved(scheme);
        return std::nullopt;
    };
}

// The slots live on the heap because a `std::once_flag` can be neither copied nor moved.
ColorConstants::ColorConstants(Lookup lookup)
    : lookup_(std::move(lookup))
    , slots_(std::make_unique<std::array<Slot, ColorAssets::count>>()) {}

const UIColor& ColorConstants::uiColor(ColorAssets::Token token) {
    auto& slot = (*slots_)[static_cast<std::size_t>(token)];
    std::call_once(slot.uiOnce, [&] {
        auto name = ColorAssets::rawValue(token);
        auto found = lookup_(name);
        // A token without a catalogue colour is a broken build, not a condition of use.
        if (!found)
            fatalError("no colour named \"" + std::string(name) + "\" in the app's colour catalogue");
        slot.uiColor = std::move(found);
    });
    // The slot is not written again after its first fill, so the reference stays valid as long as
    // this object.
    return *slot.uiColor;
}

const Color& ColorConstants::color(ColorAssets::Token token) {
    auto& slot = (*slots_)[static_cast<std::size_t>(token)];
    // Going through `uiColor` makes a missing token fail here too. The nested call needs its own
    // flag: re-entering `call_once` on the same flag would deadlock.
    std::call_once(slot.colorOnce, [&] { slot.color = Color::named(uiColor(token).name()); });
    return *slot.color;
}

ColorConstants& ColorConstants::shared() {
    static ColorConstants constants(
        [](std::string_view name) { return ColorCatalog::main().colorNamed(name); });
    return constants;
}

} // namespace hvk
