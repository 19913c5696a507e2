/*
 * Checks how OneAppAuthConfig is built from the auth_config JSON of a bundle and from a setting
 * reader that supplies the SDK key. Tests with a TestBundle put the file in place before they
 * construct the config, because the constructor is where a missing or undecodable file stops the
 * program. stopMessageOf turns such a stop into text that can be searched. The last two tests use
 * real surroundings instead: the main bundle's file and the process environment, whose variable
 * gets its former value back at the end.
 */
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Configuration/tests/ConfigTestSupport.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace hvk {
namespace {

/// Settings from a table, as the build's settings would give them.
OneAppAuthConfig::SettingReader settingsOf(std::map<std::string, std::string, std::less<>> values) {
    // The lambda owns the table, so the reader stays usable after the temporary at the call site
    // is gone. A name that is not in the table gives nullopt, which differs from a name listed
    // with an empty value.
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

// Runs the operation under a trap, so that a fatal error arrives here as a FatalErrorStop. The
// result is empty when nothing stopped, and a later search for a word in the message then fails
// the test.
std::string stopMessageOf(const std::function<void()>& operation) {
    ScopedFatalErrorTrap trap;
    try {
        operation();
    } catch (const FatalErrorStop& stop) {
        return stop.report().message;
    }
    return {};
}

constexpr const char* completeFile = R"({"authBaseUrl":"https://auth.test.invalid/fut/",
    "futuraeSdkId":"sdk-id-1","apiLoginPath":"/iam/api",
    "mobileOnlyMigrationAuthenticationEndpointBaseUrl":"https://migrate.test.invalid/login"})";

TEST(OneAppAuthConfigTest, ReadsTheFileAndTakesTheSdkKeyFromItsSetting) {
    fixtures::TestBundle files;
    files.writeConfiguration("auth_config", completeFile);
    OneAppAuthConfig config(files.bundle(), settingsOf({{"HVK_FUTURAE_SDK_KEY", "key-from-setting"}}));
    const OneAppAuthConfigProtocol& protocol = config;
    EXPECT_EQ(protocol.authBaseUrl().absoluteString(), "https://auth.test.invalid/fut/");
    EXPECT_EQ(protocol.futuraeSdkId(), "sdk-id-1");
    EXPECT_EQ(protocol.futuraeSdkKey(), "key-from-setting");
    // The next line dereferences the optional, so the test has to end here when it is empty.
    ASSERT_TRUE(protocol.mobileOnlyMigrationAuthenticationEndpointBaseUrl());
    EXPECT_EQ(protocol.mobileOnlyMigrationAuthenticationEndpointBaseUrl()->absoluteString(),
              "https://migrate.test.invalid/login");
}

TEST(OneAppAuthConfigTest, AKeyWrittenInTheFileIsNeverTaken) {
    fixtures::TestBundle files;
    // The file's own key has a value that neither expectation accepts: without a setting the
    // result is empty, and with one it is the setting's value.
    files.writeConfiguration(
        "auth_config",
        R"({"authBaseUrl":"https://a.test.invalid/","futuraeSdkId":"id","futuraeSdkKey":"in-file"})");
    EXPECT_EQ(OneAppAuthConfig(files.bundle(), settingsOf({})).futuraeSdkKey(), "") << "no setting: no key";
    EXPECT_EQ(OneAppAuthConfig(files.bundle(), settingsOf({{"HVK_FUTURAE_SDK_KEY", "set"}})).futuraeSdkKey(),
              "set");
}

TEST(OneAppAuthConfigTest, TheMigrationAddressIsOptional) {
    // A left-out key and an explicit JSON null must both read as nullopt, without affecting the
    // other fields.
    for (const char* file : {R"({"authBaseUrl":"https://a.test.invalid/","futuraeSdkId":"id"})",
                             R"({"authBaseUrl":"https://a.test.invalid/","futuraeSdkId":"id",
                                 "mobileOnlyMigrationAuthenticationEndpointBaseUrl":null})"}) {
        fixtures::TestBundle files;
        files.writeConfiguration("auth_config", file);
        OneAppAuthConfig config(files.bundle(), settingsOf({}));
        EXPECT_EQ(config.mobileOnlyMigrationAuthenticationEndpointBaseUrl(), std::nullopt) << file;
        EXPECT_EQ(config.futuraeSdkId(), "id");
    }
}

TEST(OneAppAuthConfigTest, AMissingOrBrokenFileStopsTheProgram) {
    // Each row names the text that tells its failure apart. For a broken address this is the JSON
    // key, so the message has to name the field the address came from. The snake-case row shows
    // that key names are not converted: auth_base_url leaves authBaseUrl missing.
    const struct {
        const char* what;
        std::optional<std::string> file;
        const char* named; // in the message
    } cases[] = {
        {"no file", std::nullopt, "is missing"},
        {"not JSON", "{", "does not decode"},
        {"no base address", R"({"futuraeSdkId":"id"})", "authBaseUrl"},
        {"no SDK id", R"({"authBaseUrl":"https://a.test.invalid/"})", "futuraeSdkId"},
        {"a base address that is no URL", R"({"authBaseUrl":"http://[broken","futuraeSdkId":"id"})",
         "authBaseUrl"},
        {"a migration address that is no URL",
         R"({"authBaseUrl":"https://a.test.invalid/","futuraeSdkId":"id",
             "mobileOnlyMigrationAuthenticationEndpointBaseUrl":"http://[broken"})",
         "mobileOnlyMigrationAuthenticationEndpointBaseUrl"},
        {"snake-case keys", R"({"auth_base_url":"https://a.test.invalid/","futurae_sdk_id":"id"})",
         "authBaseUrl"},
        {"an SDK id that is no text", R"({"authBaseUrl":"https://a.test.invalid/","futuraeSdkId":7})",
         "futuraeSdkId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TestBundle files;
        // The first row writes nothing, so the constructor meets a bundle without the file.
        if (c.file)
            files.writeConfiguration("auth_config", *c.file);
        // No getter is called, so the stop has to come from construction itself.
        const auto message = stopMessageOf([&] { OneAppAuthConfig(files.bundle(), settingsOf({})); });
        EXPECT_NE(message.find("Configuration/auth_config"), std::string::npos) << message;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
}

TEST(OneAppAuthConfigTest, TheShippedFileDecodesAndCarriesNoKey) {
    const auto shipped = Bundle::main();
    OneAppAuthConfig config(shipped, settingsOf({}));
    EXPECT_FALSE(config.futuraeSdkId().empty());
    EXPECT_EQ(config.futuraeSdkKey(), "");
    // The raw text is searched as well, because the config returns an empty key even when the file
    // does hold one.
    auto text = shipped.contents("Configuration/auth_config", "json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("futuraeSdkKey"), std::string::npos)
        << "the key is a setting, not a file of the app";
}

TEST(OneAppAuthConfigTest, TheSettingIsTheEnvironmentVariableAndEmptyMeansNotSet) {
    const char* name = OneAppAuthConfig::sdkKeySetting.data();
    const char* before = std::getenv(name);
    // Copied into a string before the first setenv, because the pointer from getenv may not stay
    // valid once the environment changes.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv(name, "from-environment", 1);
    EXPECT_EQ(OneAppAuthConfig::environmentSetting(OneAppAuthConfig::sdkKeySetting), "from-environment");
    ::setenv(name, "", 1);
    EXPECT_EQ(OneAppAuthConfig::environmentSetting(OneAppAuthConfig::sdkKeySetting), std::nullopt);
    ::unsetenv(name);
    EXPECT_EQ(OneAppAuthConfig::environmentSetting(OneAppAuthConfig::sdkKeySetting), std::nullopt);
    // The variable is unset by now, so only a value that existed before needs writing back.
    if (saved)
        ::setenv(name, saved->c_str(), 1);
}

} // namespace
} // namespace hvk
