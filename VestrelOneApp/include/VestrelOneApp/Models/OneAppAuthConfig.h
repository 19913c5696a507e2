#pragma once
// The one-app configuration: the one-app back-end's base address, the identifier and key with
// which the strong-authentication SDK is set up, and the optional address of the migration login.
// Address, identifier and migration address come from "Configuration/auth_config"; the SDK key is
// a secret and comes with the build's settings, never from a file inside the app.
#include "foundation/Bundle.h"
#include "foundation/URL.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class OneAppAuthConfigProtocol {
public:
    virtual ~OneAppAuthConfigProtocol() = default;
    virtual URL authBaseUrl() const = 0;
    virtual std::string futuraeSdkId() const = 0;
    virtual std::string futuraeSdkKey() const = 0;
    virtual std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const = 0;
};

class OneAppAuthConfig final : public OneAppAuthConfigProtocol {
public:
    struct OneAppAuthConfiguration {
        URL authBaseUrl;
        std::string futuraeSdkId;
        std::string futuraeSdkKey;
        std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl;
    };

    /// A setting by name; none when it is not set.
    using SettingReader = std::function<std::optional<std::string>(std::string_view name)>;
    /// The setting that holds the SDK key.
    static constexpr std::string_view sdkKeySetting = "HVK_FUTURAE_SDK_KEY";
    /// The process environment; an empty variable counts as not set.
    static std::optional<std::string> environmentSetting(std::string_view name);

    /// Reads the app's file and its settings at once; stops the program when the file is missing
    /// or does not decode.
    OneAppAuthConfig();
    OneAppAuthConfig(const Bundle& bundle, const SettingReader& settings);

    OneAppAuthConfiguration authConfig;

    URL authBaseUrl() const override;
    std::string futuraeSdkId() const override;
    /// Empty when the setting is not set.
    std::string futuraeSdkKey() const override;
    std::optional<URL> mobileOnlyMigrationAuthenticationEndpointBaseUrl() const override;
};

} // namespace hvk
