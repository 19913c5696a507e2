/*
 * Reads the TWINT settings from two JSON files of a bundle: the authorize address with its
 * additional parameters, and the URL schemes of the TWINT app. Both are decoded when a TwintConfig
 * is constructed from a bundle; ready-made values can be passed instead. rebasedAuthorizeUrl()
 * moves an address from one base to another.
 */
#include "VestrelTwint/TwintConfig.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/URLDecoding.h"
#include "foundation/Bundle.h"
#include "json/Coding.h"
#include "json/JSONDecoder.h"

#include <utility>

namespace hvk {

TwintConfig::TwintConfiguration TwintConfig::TwintConfiguration::decode(json::KeyedDecodingContainer& c) {
    // The file may leave out the additional parameters; the field is then empty.
    return TwintConfiguration{
        .authorizeUrl = json::decodeURL(c, "authorizeUrl"),
        .additionalRequestParams =
            c.decodeIfPresent<std::map<std::string, std::string>>("additionalRequestParams"),
    };
}

TwintConfig::AppConfiguration TwintConfig::AppConfiguration::decode(json::KeyedDecodingContainer& c) {
    return AppConfiguration{.querySchemesIos = c.decode<std::vector<std::string>>("querySchemesIos")};
}

TwintConfig::TwintConfig()
    : TwintConfig(Bundle::main()) {}

TwintConfig::TwintConfig(const Bundle& bundle)
    // A decoder of default settings each: keys as they are written.
    : twintConfig(decodeJSON<TwintConfiguration>(bundle, "Configuration/twint_config", JSONDecoder()))
    , appConfig(decodeJSON<AppConfiguration>(bundle, "Configuration/app_config", JSONDecoder())) {}

TwintConfig::TwintConfig(TwintConfiguration twint, AppConfiguration app)
    : twintConfig(std::move(twint))
    , appConfig(std::move(app)) {}

// Exchanges the leading base as text and keeps the rest: with "P/a/b", old base "P" and new base
// "Q" the result is "Q/a/b". The address comes back unchanged when it does not start with the old
// base or the result cannot be parsed.
URL rebasedAuthorizeUrl(const URL& configured, const URL& configuredBase, const URL& base) {
    const auto& text = configured.absoluteString();
    const auto& prefix = configuredBase.absoluteString();
    // Every text starts with an empty prefix, so without the first test the whole address would be
    // appended to the new base.
    if (prefix.empty() || !text.starts_with(prefix))
        return configured;
    auto rebased = base.absoluteString();
    if (!rebased.ends_with('/'))
        rebased += '/';
    auto rest = std::string_view(text).substr(prefix.size());
    // The base already ends in a slash here, so a second one from the rest is dropped.
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    return URL::parse(rebased + std::string(rest)).value_or(configured);
}

} // namespace hvk
