/*
 * Builds the sign-in configuration from two sources: the bundled auth_config file gives the
 * addresses and the SDK id, and a setting reader gives the SDK key. Both are read once, in the
 * constructor, and the accessors then return copies of what was stored. The default constructor
 * uses the main bundle and the process environment, while the other one takes both from its
 * caller.
 */
#include "VestrelOneApp/Models/OneAppAuthConfig.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/URLDecoding.h"
#include "json/Coding.h"

#include <cstdlib>

namespace hvk {

namespace {

/// What the file carries. A "futuraeSdkKey" still written in an older file is not read: the key
/// is never taken from inside the app.
struct OneAppAuthConfigurationFile {
    URL authBaseUrl;
    std::string futuraeSdkId;
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl;

    // The first two entries are required; the migration address may be absent and is then empty.
    static OneAppAuthConfigurationFile decode(const json::Decoder& decoder) {
        auto c = decoder.container();
        return {json::decodeURL(c, "authBaseUrl"), c.decode<std::string>("futuraeSdkId"),
                json::decodeURLIfPresent(c, "mobileOnlyMigrationAuthenticationEndpointBaseUrl")};
    }
};

} // namespace

std::optional<std::string> OneAppAuthConfig::environmentSetting(std::string_view name) {
    // A string_view need not end in a null character, which getenv relies on, hence the temporary
    // string. A variable that is set but empty counts as not set.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

OneAppAuthConfig::OneAppAuthConfig()
    : OneAppAuthConfig(Bundle::main(), &OneAppAuthConfig::environmentSetting) {}

OneAppAuthConfig::OneAppAuthConfig(const Bundle& bundle, const SettingReader& settings)
    : authConfig([&] {
        // An exception thrown while the file is read leaves the constructor, so no half-filled
        // configuration can exist. A missing key setting, by contrast, does not stop construction.
        auto file =
            decodeJSON<OneAppAuthConfigurationFile>(bundle, "Configuration/auth_config", JSONDecoder());
        return OneAppAuthConfiguration{std::move(file.authBaseUrl), std::move(file.futuraeSdkId),
                                       settings ? settings(sdkKeySetting).value_or("") : std::string(),
                                       std::move(file.mobileOnlyMigrationAuthenticationEndpointBaseUrl)};
    }()) {}

URL OneAppAuthConfig::authBaseUrl() const {
    return authConfig.authBaseUrl;
}

std::string OneAppAuthConfig::futuraeSdkId() const {
    return authConfig.futuraeSdkId;
}

std::string OneAppAuthConfig::futuraeSdkKey() const {
    return authConfig.futuraeSdkKey;
}

std::optional<URL> OneAppAuthConfig::mobileOnlyMigrationAuthenticationEndpointBaseUrl() const {
    return authConfig.mobileOnlyMigrationAuthenticationEndpointBaseUrl;
}

} // namespace hvk
