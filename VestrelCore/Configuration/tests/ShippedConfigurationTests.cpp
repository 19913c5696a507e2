// The configuration files the app ships: every one is present and decodes.
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Configuration/FatalError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace hvk {
namespace {

// Runs against a real resources folder named by HVK_RESOURCES. Skipping in SetUp keeps the test
// body from running, so without such a folder the bodies never reach the empty `bundle_` they
// dereference.
class ShippedConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        const char* resources = std::getenv("HVK_RESOURCES");
        // The null check has to come first, as a path cannot be built from a null pointer.
        if (!resources || !std::filesystem::is_directory(resources))
            GTEST_SKIP() << "HVK_RESOURCES does not name the app's resources";
        bundle_ = Bundle::at(resources);
    }
    std::optional<Bundle> bundle_;
};

// Presence is tested by itself because an optional file that is missing gives none instead of a
// stop.
TEST_F(ShippedConfiguration, EveryFileIsPresent) {
    for (const char* name :
         {"url_config", "app_config", "auth_config", "account_config", "cards_config", "style_config",
          "tabs_config", "shortcuts_config", "global_menu_config", "in_app_rating_config", "secuchat_config"})
        EXPECT_TRUE(bundle_->path(std::string("Configuration/") + name, "json")) << name;
}

TEST_F(ShippedConfiguration, EveryFileDecodes) {
    ScopedFatalErrorTrap trap;         // a broken file fails the test instead of ending the run
    DefaultConfig(*bundle_).readAll(); // what the app does when it starts
    // A second instance, which loads the files again for itself on the reads below.
    DefaultConfig config(*bundle_);
    EXPECT_EQ(config.integrationLayerApiBase().scheme(), "https");
    EXPECT_EQ(config.integrationLayerApiVersion2Base().lastPathComponent(), "v2");
    EXPECT_EQ(config.integrationLayerApiCurrentVersionBase().lastPathComponent(), "v1");
    EXPECT_TRUE(config.eDocumentsBase().host());
    EXPECT_TRUE(config.contovistaBaseUrl().host());
    EXPECT_GT(config.eDocumentsMaxTries(), 0);
    // An empty list is also what a missing file would give, so entries here must come from the
    // shipped file.
    EXPECT_FALSE(config.urlWhiteList().empty());
    EXPECT_TRUE(config.pinning().empty()); // no built-in keys
    EXPECT_TRUE(config.appStoreUrl().host());
    EXPECT_TRUE(config.authBaseUrl().host());
    EXPECT_FALSE(config.tenantId());
    EXPECT_TRUE(config.deeplinkScheme());
    // Optional sections are asserted before they are dereferenced, so a missing one ends the test
    // here.
    ASSERT_TRUE(config.accountConfig());
    EXPECT_TRUE(config.accountConfig()->creditsEnabled);
    ASSERT_TRUE(config.cardsConfig());
    EXPECT_GT(config.cardsConfig()->unmaskedCardDetailsVisibilityDurationSeconds, 0);
    ASSERT_TRUE(config.themes());
    ASSERT_TRUE(config.tabsConfig());
    EXPECT_EQ(config.tabsConfig()->defaultTabs.front(), "//home");
    EXPECT_FALSE(config.tabsConfig()->bfo.empty());
    ASSERT_TRUE(config.shortcutsConfig());
    EXPECT_FALSE(config.shortcutsConfig()->defaultShortcuts.empty());
    ASSERT_TRUE(config.globalMenuConfig());
    EXPECT_FALSE(config.globalMenuConfig()->globalMenuSections.empty());
    ASSERT_TRUE(config.inAppRatingConfig());
    EXPECT_GE(config.inAppRatingConfig()->reviewsPerYear, 1);
    EXPECT_TRUE(config.zel4FinnovaUrl());
    EXPECT_TRUE(config.sessionCookieNames());
    EXPECT_EQ(config.environmentId(), EnvironmentType::dev);
}

TEST_F(ShippedConfiguration, DefaultTimeoutComesFromUrlConfig) {
    ScopedFatalErrorTrap trap;
    // 30 seconds differs from the 10-second fallback, so this value can only come from the file.
    EXPECT_EQ(configuredTimeout(*bundle_), std::chrono::seconds(30));
}

} // namespace
} // namespace hvk
