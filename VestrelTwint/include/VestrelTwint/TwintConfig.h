#pragma once
// The TWINT settings: the bank's authorize address and the extra request parameters from
// "Configuration/twint_config", the TWINT app's answer schemes from "querySchemesIos" of
// "Configuration/app_config". Both files are required; a missing or undecodable one stops the
// program when the configuration is first resolved.
#include "foundation/URL.h"
#include "json/Containers.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class Bundle;

struct TwintConfigProtocol {
    virtual ~TwintConfigProtocol() = default;
    virtual URL authorizeUrl() const = 0;
    /// A redirect target counts as the TWINT app's only when its scheme equals one of these.
    virtual std::vector<std::string> querySchemesIos() const = 0;
    virtual std::optional<std::map<std::string, std::string>> additionalRequestParams() const = 0;
};

struct TwintConfig final : TwintConfigProtocol {
    struct TwintConfiguration {
        URL authorizeUrl;
        /// Absent or null: none.
        std::optional<std::map<std::string, std::string>> additionalRequestParams;
        static TwintConfiguration decode(json::KeyedDecodingContainer& container);
    };
    struct AppConfiguration {
        std::vector<std::string> querySchemesIos;
        static AppConfiguration decode(json::KeyedDecodingContainer& container);
    };

    TwintConfiguration twintConfig;
    AppConfiguration appConfig;

    /// Reads both files from the main bundle.
    TwintConfig();
    /// Reads both files from `bundle`.
    explicit TwintConfig(const Bundle& bundle);
    TwintConfig(TwintConfiguration twint, AppConfiguration app);

    URL authorizeUrl() const override { return twintConfig.authorizeUrl; }
    std::vector<std::string> querySchemesIos() const override { return appConfig.querySchemesIos; }
    std::optional<std::map<std::string, std::string>> additionalRequestParams() const override {
        return twintConfig.additionalRequestParams;
    }
};

/// `configured` moved from under `configuredBase` to under `base` ("https://bank/api/v1/x" with
/// the base "https://bank/api/" becomes "<base>v1/x"); unchanged when it is not under it. The
/// offline demo sends the authorize call to its own back-end this way.
URL rebasedAuthorizeUrl(const URL& configured, const URL& configuredBase, const URL& base);

} // namespace hvk
