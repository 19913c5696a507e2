// The bank's image names and their loader, which looks in the app's main bundle only.
#include "ConfigurationPackage/Asset.h"
#include "ConfigurationPackage/Image.h"

#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;
using GA = Asset::GeneratedAssets;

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
    const std::set<std::string_view> distinct(allAssetNames.begin(), allAssetNames.end());
    EXPECT_EQ(allAssetNames.size(), 113u);
    EXPECT_EQ(distinct.size(), allAssetNames.size());
}

void writeImage(const fs::path& bundle, std::string_view name) {
    const auto file = bundle / "Images" / (std::string(name) + ".svg");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
}

class PackageImageTest : public ::testing::Test {
protected:
    ScopedTemporaryDirectory temp{"package-images"};
    fs::path mainRoot = temp.path() / "main";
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
    const auto main = Bundle::at(mainRoot);
    ASSERT_TRUE(main);
    int fallbacks = 0;
    auto fallback = [&]() -> const Bundle& {
        ++fallbacks;
        return *main;
    };

    TestHost held(Image::assetName(GA::Illustrations::Auth::Pin::size120x120, *main, fallback));
    const auto image = held.find(byKind(ElementKind::image));
    ASSERT_TRUE(image.element().image);
    EXPECT_EQ(image.element().image->kind, ImageSource::Kind::asset);
    EXPECT_EQ(image.element().image->name, "Illustrations/Auth/Pin/120x120");
    EXPECT_EQ(fallbacks, 0);

    // The package's and the core's bundles hold "visa", but they are never asked.
    TestHost lacking(Image::assetName(Asset::Cards::visa, *main, fallback));
    EXPECT_FALSE(lacking.exists(byKind(ElementKind::image)));
    EXPECT_EQ(fallbacks, 1);
}

TEST(PackageImage, TheAppLoadsFromItsMainBundle) {
    TestHost held(Image::assetName(GA::Illustrations::Auth::QRCode::size120x120));
    EXPECT_EQ(held.find(byKind(ElementKind::image)).element().image->name,
              "Illustrations/Auth/QRCode/120x120");
    TestHost lacking(Image::assetName(Asset::Cards::visa));
    EXPECT_FALSE(lacking.exists(byKind(ElementKind::image)));
}

} // namespace
} // namespace hvk::ConfigurationPackage
