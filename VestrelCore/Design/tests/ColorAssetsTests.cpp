/*
 * Checks the colour tokens, the catalogue that holds their light and dark values, and the cache of
 * constants that is filled on first read. The tests move from token names, through hex and JSON
 * parsing and lookup by name, to resolved colours, which are measured for contrast and compared
 * with web/tokens.css. The ColorConstants tests pass in their own lookup function, so that its
 * calls can be counted, slowed down or made to come back empty. The others read the app's
 * catalogue or small JSON texts written in the test.
 */
#include "DesignTestSupport.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ColorCatalog.h"
#include "VestrelCore/Design/UIColor.h"
#include "foundation/Bundle.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace hvk {
namespace {

using Token = ColorAssets::Token;

TEST(ColorAssets, RawValuesAreTheTokenNamesInDeclarationOrder) {
    const auto& all = ColorAssets::allCases();
    ASSERT_EQ(all.size(), 47u);
    EXPECT_EQ(ColorAssets::rawValue(all.front()), "backgroundDefault");
    EXPECT_EQ(ColorAssets::rawValue(all.back()), "typographyTitle");
    // Two inner positions are pinned besides the ends, so moving a token across index 3 or 21 is
    // noticed even though the count stays 47.
    EXPECT_EQ(ColorAssets::rawValue(all[3]), "componentsButtonDestructiveFill");
    EXPECT_EQ(ColorAssets::rawValue(all[21]), "semanticInformation100");
    // The set stores views rather than copies, so rawValue must hand out text that outlives the
    // loop.
    std::set<std::string_view> seen;
    for (auto token : all) {
        auto raw = ColorAssets::rawValue(token);
        // insert reports false for a name already present, which catches two tokens that share a
        // raw value. The next line then checks the way back from name to token.
        EXPECT_TRUE(seen.insert(raw).second) << raw;
        EXPECT_EQ(ColorAssets::token(raw), token) << raw;
    }
}

TEST(ColorAssets, OnlyTheExactNameMakesAToken) {
    EXPECT_EQ(ColorAssets::token("typographyText"), Token::typographyText);
    // Near misses in case and spacing, the empty text and an unknown name: the lookup neither
    // trims nor folds case, and it answers with an empty optional.
    for (const char* text :
         {"TypographyText", " typographyText", "typographyText ", "typographytext", "", "accent"})
        EXPECT_FALSE(ColorAssets::token(text).has_value()) << '"' << text << '"';
}

TEST(ColorCatalog, TheAppCatalogueHoldsExactlyTheTokens) {
    const auto& catalog = ColorCatalog::main();
    // Equal sizes, together with every token being found below, rule out extra catalogue entries,
    // because the token names are distinct.
    EXPECT_EQ(catalog.size(), ColorAssets::count);
    for (auto token : ColorAssets::allCases()) {
        auto colour = catalog.colorNamed(ColorAssets::rawValue(token));
        // This has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(colour.has_value()) << ColorAssets::rawValue(token);
        EXPECT_EQ(UIColor::named(token), *colour);
        EXPECT_EQ(ColorAssets::color(token), Color::named(std::string(ColorAssets::rawValue(token))));
    }
    EXPECT_EQ(ColorAssets::typographyTitle().token(), "typographyTitle");
    EXPECT_EQ(UIColor::backgroundSurface().name(), "backgroundSurface");
}

TEST(ColorCatalog, ParsesHexColoursAndRejectsMalformedOnes) {
    struct Case {
        const char* text;
        std::optional<Color::RGBA> expected;
    };
    // The alpha pair may be left out and is then full. In #ff000080 the last pair is 0x80 = 128,
    // so alpha is 128/255, about 0.502. The three-digit short form, seven digits, a missing # and
    // letters beyond F all give an empty result instead of an exception.
    const Case cases[] = {
        {"#FFFFFF", Color::RGBA{1, 1, 1, 1}},
        {"#000000", Color::RGBA{0, 0, 0, 1}},
        {"#ff000080", Color::RGBA{1, 0, 0, 128.0 / 255}},
        {"#FFF", std::nullopt},
        {"FFFFFF", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"#FFFFFFF", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHexColor(c.text), c.expected) << c.text;

    // The kind of failure tells the cause: sound JSON with an unreadable colour throws
    // std::invalid_argument, while a missing appearance or cut-off JSON throws DecodingError.
    EXPECT_THROW(ColorCatalog::fromJson(R"({"a": {"light": "#FFFFFF", "dark": "white"}})"),
                 std::invalid_argument);
    EXPECT_THROW(ColorCatalog::fromJson(R"({"a": {"light": "#FFFFFF"}})"), DecodingError);
    EXPECT_THROW(ColorCatalog::fromJson(R"({"a": )"), DecodingError);
    auto catalog = ColorCatalog::fromJson(R"({"a": {"light": "#FFFFFF", "dark": "#000000"}})");
    auto palette = catalog.palette();
    EXPECT_EQ(palette("a", ColorScheme::dark), (Color::RGBA{0, 0, 0, 1}));
    EXPECT_EQ(palette("a", ColorScheme::light), (Color::RGBA{1, 1, 1, 1}));
    // A name the catalogue lacks gives an empty result here; the palette does not throw.
    EXPECT_FALSE(palette("b", ColorScheme::light).has_value());
}

TEST(ColorConstants, LooksEachTokenUpOnceWhicheverConstantIsReadFirst) {
    std::vector<std::string> lookups;
    auto catalog = ColorCatalog::main();
    // The lookup captures the log and the catalogue by reference. Both are declared before the
    // constants, so they are destroyed after them.
    ColorConstants constants([&](std::string_view name) {
        lookups.emplace_back(name);
        return catalog.colorNamed(name);
    });
    const Color& colour = constants.color(Token::typographyText);
    const Color& again = constants.color(Token::typographyText);
    // The Color was read first, so the UIColor must come from the same lookup; the log below still
    // holds a single name.
    const UIColor& native = constants.uiColor(Token::typographyText);
    // Comparing addresses shows that one stored object is handed out each time, not an equal copy.
    EXPECT_EQ(&colour, &again);
    EXPECT_EQ(colour.token(), native.name());
    EXPECT_EQ(lookups, std::vector<std::string>{"typographyText"});
    EXPECT_EQ(&constants.uiColor(Token::typographyText), &native);
    EXPECT_EQ(lookups.size(), 1u);
}

TEST(ColorConstants, ConcurrentFirstReadsLookUpOnce) {
    std::atomic<int> lookups = 0;
    ColorConstants constants([&](std::string_view name) {
        ++lookups;
        // The pause keeps the first lookup open while the other threads arrive. Without it they
        // could run one after another, and a missing guard might go unnoticed.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::optional(UIColor(std::string(name), {}, {}));
    });
    std::vector<std::thread> readers;
    // Sized before the threads start, and each thread writes only its own element, so the writes
    // need no lock. The main thread reads them after the joins.
    std::vector<const Color*> seen(8);
    for (int i = 0; i < 8; ++i)
        readers.emplace_back([&, i] { seen[i] = &constants.color(Token::standardMain500); });
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(lookups.load(), 1);
    for (auto* s : seen)
        EXPECT_EQ(s, seen[0]);
}

TEST(ColorConstants, AMissingColourStopsAtItsFirstReadAndSparesTheOthers) {
    // With the trap in place the fatal error reaches the test as a FatalErrorStop, which it can
    // catch and inspect.
    ScopedFatalErrorTrap trap;
    // The return type is spelled out because the two returns, nullopt and a UIColor, have
    // different types and deduction would fail.
    ColorConstants constants([](std::string_view name) -> std::optional<UIColor> {
        if (name == "semanticWarning500")
            return std::nullopt;
        return UIColor(std::string(name), {}, {});
    });
    try {
        constants.color(Token::semanticWarning500);
        // Reached only if the read returns normally, which would mean that the missing colour was
        // passed over in silence.
        ADD_FAILURE() << "a missing colour did not stop";
    } catch (const FatalErrorStop& stop) {
        EXPECT_NE(stop.report().message.find("semanticWarning500"), std::string::npos)
            << stop.report().message;
    }
    // Read from the same object after the failure: one missing colour must not leave the cache
    // unusable for the other tokens.
    EXPECT_EQ(constants.uiColor(Token::semanticWarning100).name(), "semanticWarning100");
}

// WCAG 2 relative luminance and contrast ratio.
double channel(double c) {
    // Turns an sRGB component from 0 to 1 into linear light, with a straight segment near black.
    // For example, 0.5 becomes (0.555 / 1.055) to the power 2.4, about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0. Alpha is left out, which is why the
// contrast test insists on opaque colours.
double luminance(const Color::RGBA& c) {
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}
double contrast(const Color::RGBA& a, const Color::RGBA& b) {
    auto la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. Black on
    // white gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColorCatalog, TextAndIconsReachTheirContrastOnTheirBackgroundsInBothAppearances) {
    const std::vector<Token> backgrounds{Token::backgroundDefault, Token::backgroundElement,
                                         Token::backgroundSurface};
    // Each background in the list is measured on its own, in light and in dark; the minimum must
    // hold for every one, not on average.
    struct Pair {
        Token foreground;
        std::vector<Token> on;
        double minimum;
    };
    // 4.5 is the WCAG 2 level AA minimum for text of normal size. A new token that is drawn as
    // text or as an icon is checked only once it has a row here.
    const std::vector<Pair> pairs{
        {Token::typographyTitle, backgrounds, 4.5},
        {Token::typographyText, backgrounds, 4.5},
        {Token::typographyTextSecondary, backgrounds, 4.5},
        {Token::componentsLinkColor, backgrounds, 4.5},
        {Token::componentsButtonSecondaryFill, backgrounds, 4.5},
        // Labels of tertiary buttons and tiles are drawn in it.
        {Token::componentsButtonTertiaryFill, backgrounds, 4.5},
        {Token::semanticNegative500, backgrounds, 4.5},
        {Token::semanticPositive500, backgrounds, 4.5},
        {Token::componentsButtonPrimaryOn, {Token::componentsButtonPrimaryFill}, 4.5},
        {Token::componentsButtonDestructiveOn, {Token::componentsButtonDestructiveFill}, 4.5},
        {Token::componentsMainNavigationOn,
         {Token::componentsMainNavigationFill, Token::componentsMainNavigationFillGradient},
         4.5},
        {Token::componentsMainNavigationIosOnlyAction, {Token::componentsMainNavigationFill}, 4.5},
        {Token::componentsTabBarActive, {Token::componentsTabBarFill}, 4.5},
        {Token::componentsTabBarOn, {Token::componentsTabBarFill}, 4.5},
        {Token::semanticInformationOn100, {Token::semanticInformation100}, 4.5},
        {Token::semanticNegativeOn100, {Token::semanticNegative100}, 4.5},
        {Token::semanticPositiveOn100, {Token::semanticPositive100}, 4.5},
        {Token::semanticWarningOn100, {Token::semanticWarning100}, 4.5},
        {Token::semanticInformation900, {Token::semanticInformation100}, 4.5},
        {Token::semanticNegative900, {Token::semanticNegative100}, 4.5},
        {Token::semanticPositive900, {Token::semanticPositive100}, 4.5},
        {Token::semanticWarning900, {Token::semanticWarning100}, 4.5},
        {Token::typographyText, {Token::standardMain100}, 4.5},
        // Icons and other graphics: 3:1.
        {Token::graphicsIconStandard, backgrounds, 3.0},
        {Token::graphicsIconNeutral, backgrounds, 3.0},
        {Token::standardMain500, backgrounds, 3.0},
        {Token::semanticInformation500, backgrounds, 3.0},
        {Token::semanticWarning500, backgrounds, 3.0},
    };
    int checked = 0;
    for (auto scheme : {ColorScheme::light, ColorScheme::dark})
        for (const auto& pair : pairs)
            for (auto background : pair.on) {
                auto fg = UIColor::named(pair.foreground).resolved(scheme);
                auto bg = UIColor::named(background).resolved(scheme);
                // A translucent colour has no contrast of its own, as it depends on what lies
                // behind it, so the test stops rather than measure a meaningless ratio.
                ASSERT_EQ(fg.alpha, 1.0) << ColorAssets::rawValue(pair.foreground);
                ASSERT_EQ(bg.alpha, 1.0) << ColorAssets::rawValue(background);
                double ratio = contrast(fg, bg);
                EXPECT_GE(ratio, pair.minimum)
                    << ColorAssets::rawValue(pair.foreground) << " on " << ColorAssets::rawValue(background)
                    << (scheme == ColorScheme::dark ? " (dark)" : " (light)") << ": " << ratio;
                ++checked;
            }
    // Works out the number of comparisons separately from the loops, so that a combination skipped
    // inside them shows. The rows above name 55 foreground and background pairs, which makes 110
    // over the two appearances.
    std::size_t expected = 0;
    for (const auto& pair : pairs)
        expected += 2 * pair.on.size();
    EXPECT_EQ(static_cast<std::size_t>(checked), expected);
}

TEST(ColorCatalog, ThePageStyleSheetCarriesTheCatalogueValues) {
    auto css = design_test::readFile(design_test::sourceDir() / "web/tokens.css");
    ASSERT_TRUE(css.has_value()) << "web/tokens.css is missing; run scripts/gen_tokens.py";
    // The first block holds the light values, the second the dark ones.
    auto lightEnd = css->find("[data-appearance=\"dark\"]");
    // Without this check a missing marker would make substr take the whole sheet as the light
    // part.
    ASSERT_NE(lightEnd, std::string::npos);
    // The search starts at the dark block, so an earlier @media rule does not count. Ending the
    // dark part here keeps a token that the block lacks from being matched in later rules.
    auto darkEnd = css->find("@media", lightEnd);
    ASSERT_NE(darkEnd, std::string::npos);
    auto light = css->substr(0, lightEnd), dark = css->substr(lightEnd, darkEnd - lightEnd);
    for (auto token : ColorAssets::allCases()) {
        std::string name(ColorAssets::rawValue(token));
        std::smatch m;
        // The colon straight after the name keeps typographyText from matching
        // typographyTextSecondary. Only lower-case hex digits match, so a value in capitals counts
        // as missing.
        std::regex value("--color-" + name + ": (#[0-9a-f]+);");
        ASSERT_TRUE(std::regex_search(light, m, value)) << name;
        // Both sides are compared as parsed colours, not as text.
        EXPECT_EQ(parseHexColor(m[1].str()), UIColor::named(token).light())
            << name << ": regenerate web/tokens.css";
        ASSERT_TRUE(std::regex_search(dark, m, value)) << name;
        EXPECT_EQ(parseHexColor(m[1].str()), UIColor::named(token).dark())
            << name << ": regenerate web/tokens.css";
    }
}

} // namespace
} // namespace hvk
