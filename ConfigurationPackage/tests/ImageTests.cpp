// The bank's image names and their loader, which looks in the app's main bundle only.
#include "ConfigurationPackage/Asset.h"
#include "ConfigurationPackage/Image.h"

#include "VestrelCore/Design/AssetImages.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/TestHost.h"
#include "ui/Views.h"
#include "xml/XMLParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;
using GA = Asset::GeneratedAssets;

// Spot checks that constants carry the full path of their image, including parts that cannot be
// C++ names: "190-Mobile" is reached as `size190Mobile` and "Default" as `default_`.
TEST(PackageAsset, NamesSitInTheStructsOfTheirFolders) {
    struct Case {
        std::string_view constant;
        std::string_view name;
    };
    const Case cases[] = {
        {Asset::Cards::visa, "visa"},
        {Asset::Cards::defaultBackground, "default_background"},
        {Asset::Cards::Overlays::blockedIcon, "Overlays/blocked_icon"},
        {GA::Brand::AppIcon::StoreLauncher::default_, "Brand/AppIcon/Store-Launcher/Default"},
        {GA::Brand::AppStart::SplashScreen::large, "Brand/AppStart/Splash-Screen/Large"},
        {GA::Brand::AppStart::Logo::size190Mobile, "Brand/AppStart/Logo/190-Mobile"},
        {GA::Illustrations::Auth::Pin::size120x120, "Illustrations/Auth/Pin/120x120"},
        {GA::Illustrations::Exceptions::ServerError::size400x128,
         "Illustrations/Exceptions/ServerError/400x128"},
        {GA::Illustrations::Exceptions::ServerError::size600x288,
         "Illustrations/Exceptions/ServerError/600x288"},
        {GA::PaymentCards::CardVisuals::platinum, "PaymentCards/CardVisuals/platinum"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.constant, c.name);
    // The set drops duplicates, so equal sizes below mean that no name is listed twice. The fixed
    // count has to change together with the list.
    const std::set<std::string_view> distinct(allAssetNames.begin(), allAssetNames.end());
    EXPECT_EQ(allAssetNames.size(), 113u);
    EXPECT_EQ(distinct.size(), allAssetNames.size());
}

void writeImage(const fs::path& bundle, std::string_view name) {
    // A name with slashes becomes nested folders: "Illustrations/Auth/Pin/120x120" ends up as
    // 120x120.svg three folders below Images, so the parents must be created first.
    const auto file = bundle / "Images" / (std::string(name) + ".svg");
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a bundle is asked for it.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
}

class PackageImageTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are initialised from it in order of declaration.
    ScopedTemporaryDirectory temp{"package-images"};
    fs::path mainRoot = temp.path() / "main";
    // Both inner bundles lie inside the main one, so a search that went down into nested bundles
    // would find their images and fail the test.
    fs::path packageRoot = mainRoot / "ConfigurationPackage_ConfigurationPackage.bundle";
    fs::path coreRoot = mainRoot / "VestrelSDK_VestrelCore.bundle";

    void SetUp() override {
        fs::create_directories(mainRoot);
        writeImage(mainRoot, GA::Illustrations::Auth::Pin::size120x120);
        writeImage(packageRoot, Asset::Cards::visa);
        writeImage(coreRoot, Asset::Cards::visa);
    }
};

TEST_F(PackageImageTest, AMainBundleImageIsShownAndAnyOtherNameDrawsNothing) {
    // Opened after SetUp has written the files. The assertion must hold before `*main` is used
    // below.
    const auto main = Bundle::at(mainRoot);
    ASSERT_TRUE(main);
    int fallbacks = 0;
    // Counts how often the loader asks for the fallback and returns the same main bundle, as the
    // one-argument overload does for the process.
    auto fallback = [&]() -> const Bundle& {
        ++fallbacks;
        return *main;
    };

    TestHost held(Image::assetName(GA::Illustrations::Auth::Pin::size120x120, *main, fallback));
    const auto image = held.find(byKind(ElementKind::image));
    ASSERT_TRUE(image.element().image);
    EXPECT_EQ(image.element().image->kind, ImageSource::Kind::asset);
    EXPECT_EQ(image.element().image->name, "Illustrations/Auth/Pin/120x120");
    // The name was found in the first bundle, so the fallback function must not have been called
    // at all.
    EXPECT_EQ(fallbacks, 0);

    // The package's and the core's bundles hold "visa", but they are never asked.
    TestHost lacking(Image::assetName(Asset::Cards::visa, *main, fallback));
    EXPECT_FALSE(lacking.exists(byKind(ElementKind::image)));
    // The missing name asked for the fallback exactly once; it gave the main bundle again, which
    // has no "visa" either, so the view stays empty.
    EXPECT_EQ(fallbacks, 1);
}

TEST(PackageImage, TheAppLoadsFromItsMainBundle) {
    // Uses the overload without bundles, so this depends on the images in the test process's own
    // main bundle.
    TestHost held(Image::assetName(GA::Illustrations::Auth::QRCode::size120x120));
    EXPECT_EQ(held.find(byKind(ElementKind::image)).element().image->name,
              "Illustrations/Auth/QRCode/120x120");
    // Every name of the package has its image, so a name it does not list stands for a lacking one.
    constexpr std::string_view unlisted = "Illustrations/Auth/Unlisted/120x120";
    // Confirms the premise first: if an image of this name were ever added, the check below would
    // no longer test a missing one.
    ASSERT_FALSE(assetImageFile(Bundle::main(), unlisted));
    TestHost lacking(Image::assetName(unlisted));
    EXPECT_FALSE(lacking.exists(byKind(ElementKind::image)));
}

/// The root element of an SVG document, and whatever in it would reach outside the file.
struct SvgOutline : XMLParserDelegate {
    std::string root;
    XMLAttributes rootAttributes;
    std::vector<std::string> outside;
    // Number of elements open at the moment. It is zero only when the root starts, which is how
    // the root is told from its descendants.
    int depth = 0;

    void didStartElement(XMLParser&, std::string_view element, const XMLAttributes& attributes) override {
        if (depth++ == 0) {
            root = element;
            rootAttributes = attributes;
        }
        // These elements are reported wherever they stand, whatever their attributes hold.
        if (element == "script" || element == "image" || element == "foreignObject")
            outside.emplace_back(element);
        for (const auto& [name, value] : attributes) {
            // Catches "href" with or without a namespace prefix, such as "xlink:href". Only a
            // value starting with "#", which points into the same document, passes.
            const bool reference = name == "href" || name.ends_with(":href");
            const bool link = value.find("url(") != std::string::npos;
            // Names starting with "on" are event handlers. A value holding "url(" must begin with
            // "url(#", so fill="url(#a)" passes while the same reference behind other text is
            // reported.
            if (name.starts_with("on") || (reference && !value.starts_with("#")) ||
                (link && !value.starts_with("url(#")))
                outside.push_back(name + "=" + value);
        }
    }
    void didEndElement(XMLParser&, std::string_view) override { --depth; }
};

/// The width and height the last part of a name promises ("120x120"), when it names them.
std::optional<std::pair<std::string, std::string>> promisedSize(std::string_view name) {
    // Needs a slash before the digits and the end of the name after them:
    // ".../ServerError/400x128" gives 400 and 128, while "Logo/190-Mobile" gives nothing.
    static const std::regex size("/(\\d+)x(\\d+)$");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(name.begin(), name.end(), m, size))
        return std::nullopt;
    // The match holds iterators into `name`; str() copies the digits out, so the result does not
    // depend on the caller's text.
    return std::pair{m[1].str(), m[2].str()};
}

TEST(PackageImage, EveryNameHasAnSvgImageOfItsSizeInTheMainBundle) {
    // Counts the names whose size was compared. Without the total at the end, a pattern that
    // stopped matching would skip those comparisons unnoticed.
    int sized = 0;
    for (const auto name : allAssetNames) {
        SCOPED_TRACE(name);
        const auto file = assetImageFile(Bundle::main(), name);
        // Recorded as a failure without leaving the test, so one run reports all the names that
        // lack an image. The file is dereferenced further down, hence the continue.
        if (!file) {
            ADD_FAILURE() << "no image for " << name;
            continue;
        }
        TestHost shown(Image::assetName(name));
        EXPECT_TRUE(shown.exists(byKind(ElementKind::image)));

        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        // A picture shown by itself is drawn only when its root says it is SVG.
        const auto start = svg.find("<svg");
        // The raw text from "<svg" up to the next '>', without that sign. With no "<svg" it is
        // empty and the namespace check fails.
        const auto rootTag =
            start == std::string::npos ? std::string() : svg.substr(start, svg.find('>', start) - start);
        EXPECT_NE(rootTag.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << rootTag;

        XMLParser parser(svg);
        SvgOutline outline;
        parser.delegate = &outline;
        // After a parse error the outline may be only partly filled, so the checks on it are
        // skipped for this name.
        if (!parser.parse()) {
            ADD_FAILURE() << parser.parserError() << " at line " << parser.errorLine();
            continue;
        }
        EXPECT_EQ(outline.root, "svg");
        // Comparing with an empty list, rather than asking empty(), makes a failure print the
        // offending elements and attributes.
        EXPECT_EQ(outline.outside, std::vector<std::string>{});
        const auto attribute = [&](const char* key) {
            const auto it = outline.rootAttributes.find(key);
            // A missing attribute reads as empty text, which the number patterns below reject.
            return it == outline.rootAttributes.end() ? std::string() : it->second;
        };
        const auto width = attribute("width"), height = attribute("height");
        // Whole numbers without sign, unit or leading zero: "120" passes, "120px" and "0" do not.
        EXPECT_TRUE(std::regex_match(width, std::regex("[1-9]\\d*"))) << width;
        EXPECT_TRUE(std::regex_match(height, std::regex("[1-9]\\d*"))) << height;
        // The drawing area must start at the origin and match the size one to one: 400 by 128
        // needs "0 0 400 128".
        EXPECT_EQ(attribute("viewBox"), "0 0 " + width + " " + height);
        if (const auto size = promisedSize(name)) {
            EXPECT_EQ(width, size->first);
            EXPECT_EQ(height, size->second);
            ++sized;
        }
    }
    // Everything under Illustrations names its size.
    EXPECT_EQ(sized, 92);
}

} // namespace
} // namespace hvk::ConfigurationPackage
