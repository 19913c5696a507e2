/*
 * Checks the asset names, the files they lead to, and the image views made from them. The name
 * tests work on the compiled constants alone, the file tests read the source tree's resources and
 * symbol script, and the lookup test builds two small bundles in a temporary directory. Expected
 * sizes are read from the names themselves, so a name and its SVG have to agree.
 */
#include "DesignTestSupport.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace hvk {
namespace {

namespace fs = std::filesystem;

// The samples include spellings that do not follow from the constant's own: Co2 stands for CO2,
// EBill for eBill, size42x26 for 42x26 and visaDebit for visa_debit.
TEST(Asset, ConstantsFollowTheNamingRules) {
    struct Case {
        std::string_view constant;
        std::string_view name;
    };
    const Case cases[] = {
        {Asset::Icons::Actions::Add::outlined20, "Icons/Actions/Add/Outlined-20"},
        {Asset::Illustrations::Auth::Warning::size120x120, "Illustrations/Auth/Warning/120x120"},
        {Asset::Brand::AppStart::SplashScreen::large, "Brand/AppStart/Splash-Screen/Large"},
        {Asset::Brand::Logos::OnDefaultBackground::regular, "Brand/Logos/OnDefaultBackground/Regular"},
        {Asset::Icons::MainNavigation::Co2::outlined24, "Icons/MainNavigation/CO2/Outlined-24"},
        {Asset::Icons::MainNavigation::Mdm::inverted24, "Icons/MainNavigation/MDM/Inverted-24"},
        {Asset::Icons::MainNavigation::EBill::inverted24, "Icons/MainNavigation/eBill/Inverted-24"},
        {Asset::PaymentCards::CardVisuals::visaDebit, "PaymentCards/CardVisuals/visa_debit"},
        {Asset::PaymentCards::CardThumbnails::Blocked::size42x26,
         "PaymentCards/CardThumbnails/Blocked/42x26"},
        {Asset::Icons::Docs::ScannerMaskQR::outlined30, "Icons/Docs/ScannerMaskQR/Outlined-30"},
        {Asset::Illustrations::Auth::QRCode::size120x120, "Illustrations/Auth/QRCode/120x120"},
        {Asset::PaymentCards::SchemeLogos::mastercardDebitTextLightOutlineNone,
         "PaymentCards/SchemeLogos/mastercard_debit_text_light_outline_none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.constant, c.name);
}

TEST(Asset, NamesAreUniqueAndHaveTheirFoldersShape) {
    // The same total as the four folder counts below: 6 + 155 + 59 + 35 = 255. Adding or removing
    // an asset means changing both.
    EXPECT_EQ(allAssetNames.size(), 255u);
    std::set<std::string_view> seen;
    std::map<std::string, int> perTop;
    for (auto name : allAssetNames) {
        EXPECT_TRUE(seen.insert(name).second) << name;
        std::string text(name);
        auto top = text.substr(0, text.find('/'));
        ++perTop[top];
        // Card visuals and scheme logos put the variant straight into the last part, as in
        // PaymentCards/CardVisuals/visa_debit with three parts; Icons/Actions/Add/Outlined-20 has
        // four.
        bool composed =
            text.starts_with("PaymentCards/CardVisuals/") || text.starts_with("PaymentCards/SchemeLogos/");
        auto parts = std::count(text.begin(), text.end(), '/') + 1;
        EXPECT_EQ(parts, composed ? 3 : 4) << name;
    }
    EXPECT_EQ(perTop, (std::map<std::string, int>{
                          {"Brand", 6}, {"Icons", 155}, {"Illustrations", 59}, {"PaymentCards", 35}}));
}

/// The width and height an asset's variant promises, when it names them.
std::optional<std::pair<int, int>> promisedSize(const std::string& name) {
    std::smatch m;
    // Icons name one number for both sides: Outlined-20 promises 20 by 20. The pattern is anchored
    // to the end, so just the last part of the name counts.
    if (std::regex_search(name, m, std::regex("/(?:Outlined|Filled|Inverted)-(\\d+)$")))
        return std::pair{std::stoi(m[1]), std::stoi(m[1])};
    // Here width and height are separate, so 42x26 gives 42 and 26.
    if (std::regex_search(name, m, std::regex("/(\\d+)x(\\d+)$")))
        return std::pair{std::stoi(m[1]), std::stoi(m[2])};
    // Names such as Brand/Logos/OnDefaultBackground/Regular promise nothing and skip the size
    // check.
    return std::nullopt;
}

TEST(Asset, EveryNameHasAnImageOfItsSize) {
    auto main = Bundle::at(design_test::sourceDir() / "resources");
    ASSERT_TRUE(main.has_value());
    // The back references make the viewBox repeat the width and height, so a 20 by 20 image needs
    // a viewBox of 0 0 20 20. The attributes must also come in exactly this order.
    const std::regex root("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"(\\d+)\" height=\"(\\d+)\" "
                          "viewBox=\"0 0 \\1 \\2\">");
    int checked = 0;
    for (auto name : allAssetNames) {
        auto file = assetImageFile(*main, name);
        ASSERT_TRUE(file.has_value()) << "no image for " << name;
        auto svg = design_test::readFile(*file);
        ASSERT_TRUE(svg.has_value()) << name;
        // The matches point into *svg, which therefore has to outlive the reads of m below.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(*svg, m, root)) << name << " is no SVG document";
        EXPECT_TRUE(svg->ends_with("</svg>\n")) << name;
        if (auto size = promisedSize(std::string(name))) {
            EXPECT_EQ(std::stoi(m[1]), size->first) << name;
            EXPECT_EQ(std::stoi(m[2]), size->second) << name;
            ++checked;
        }
    }
    // Guards the size check itself: if promisedSize stopped recognising the names, the loop would
    // still pass without comparing a single size.
    EXPECT_GT(checked, 200);
}

TEST(Asset, TheSymbolsTheViewsUseHaveIcons) {
    auto js = design_test::readFile(design_test::sourceDir() / "web/symbols.js");
    ASSERT_TRUE(js.has_value());
    // Each name is searched for as a key in the script's text: at a line start after two spaces,
    // with a string value that opens with a less-than sign. The dots are escaped first, or
    // arrow.left would also match arrow-left.
    for (const char* symbol : {"arrow.clockwise",
                               "arrow.left",
                               "arrow.triangle.2.circlepath",
                               "checkmark",
                               "checkmark.circle.fill",
                               "chevron.left",
                               "chevron.right",
                               "chevron.up.chevron.down",
                               "circle.fill",
                               "clock",
                               "ellipsis",
                               "exclamationmark.triangle.fill",
                               "gear",
                               "info.circle.fill",
                               "line.horizontal.3",
                               "list.bullet",
                               "magnifyingglass",
                               "minus.circle.fill",
                               "pause",
                               "play.fill",
                               "plus.circle.fill",
                               "square.and.arrow.up",
                               "xmark",
                               "xmark.circle.fill"})
        EXPECT_TRUE(std::regex_search(
            *js, std::regex("\n  \"" + std::regex_replace(symbol, std::regex("\\."), "\\.") + "\": \"<")))
            << symbol;
}

// Puts a file under the bundle's Images folder with the .svg suffix, creating the folders in
// between. The stream is a temporary, so the content is written out and the file closed before the
// function returns.
void writeImage(const fs::path& bundle, const std::string& name, const std::string& content) {
    auto file = bundle / "Images" / (name + ".svg");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << content;
}

TEST(UIImage, TheMainBundleOverridesTheCoreOneWhichIsAskedOnlyWhenNeeded) {
    ScopedTemporaryDirectory temp("assets");
    auto mainRoot = temp.path() / "main", coreRoot = temp.path() / "core";
    fs::create_directories(mainRoot);
    fs::create_directories(coreRoot);
    // The content names the bundle, so reading the found file back tells which copy won.
    writeImage(mainRoot, "Icons/Both/Outlined-20", "main");
    writeImage(coreRoot, "Icons/Both/Outlined-20", "core");
    writeImage(coreRoot, "Icons/CoreOnly/Outlined-20", "core");
    auto main = Bundle::at(mainRoot), core = Bundle::at(coreRoot);
    ASSERT_TRUE(main && core);
    int coreAsked = 0;
    // Counts how often the core bundle is asked for. The return type is spelled out because a
    // deduced one would return the bundle by value.
    auto coreBundle = [&]() -> const Bundle& {
        ++coreAsked;
        return *core;
    };

    auto both = UIImage::assetName("Icons/Both/Outlined-20", *main, coreBundle);
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(design_test::readFile(both->file), "main");
    // A hit in the main bundle must not even ask for the core bundle, beyond being preferred to
    // it.
    EXPECT_EQ(coreAsked, 0);

    auto coreOnly = UIImage::assetName("Icons/CoreOnly/Outlined-20", *main, coreBundle);
    ASSERT_TRUE(coreOnly.has_value());
    EXPECT_EQ(design_test::readFile(coreOnly->file), "core");

    EXPECT_FALSE(UIImage::assetName("Icons/Nowhere/Outlined-20", *main, coreBundle).has_value());
    EXPECT_FALSE(UIImage::assetName("../main/Images/Icons/Both/Outlined-20", *core, coreBundle).has_value())
        << "a name must not leave its bundle";
}

TEST(UIImage, AnImageViewNeverFailsAndCarriesTheName) {
    // The lookup may come up empty, yet the view must still hold an asset image under the name it
    // was given.
    TestHost host(assetImage("Icons/Nowhere/Outlined-20"));
    auto image = host.find(byKind(ElementKind::image));
    ASSERT_TRUE(image.element().image.has_value());
    EXPECT_EQ(image.element().image->kind, ImageSource::Kind::asset);
    EXPECT_EQ(image.element().image->name, "Icons/Nowhere/Outlined-20");
}

TEST(UIImage, AnOutlinedIconTakesTheColourItIsGivenAndOtherPicturesKeepTheirOwn) {
    struct Case {
        std::string_view name;
        bool tinted;
    };
    // Of these samples just the outlined icons are tinted; the filled and inverted icons stand for
    // those that keep their own colours although they are icons too.
    const Case cases[] = {
        {Asset::Icons::Actions::Close::outlined20, true},
        {Asset::Icons::Indicators::Checkmark::outlined20, true},
        {Asset::Icons::MainNavigation::Mdm::inverted24, false},
        {Asset::Icons::Actions::Add::filled30, false},
        {Asset::Illustrations::Auth::Warning::size120x120, false},
        {Asset::Brand::Logos::OnDefaultBackground::regular, false},
        {Asset::PaymentCards::CardVisuals::visaDebit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(isTemplateAsset(c.name), c.tinted);
        // The colour is set on the enclosing stack, so this also shows that the image picks it up
        // from its surroundings.
        TestHost host(HStack({assetImage(c.name)}).foregroundColor(Color::red));
        const auto html = renderHtml(host.tree());
        EXPECT_EQ(html.find("image tinted") != std::string::npos, c.tinted) << html;
    }
    // Being an outlined icon is not enough: with no colour around it, the tinted class is left
    // out.
    TestHost uncoloured(assetImage(Asset::Icons::Actions::Close::outlined20));
    EXPECT_EQ(renderHtml(uncoloured.tree()).find("image tinted"), std::string::npos)
        << "an icon asked for no colour keeps its own";
}

} // namespace
} // namespace hvk
