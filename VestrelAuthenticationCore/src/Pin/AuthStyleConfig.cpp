/*
 * Reads the style settings of the login screens from a JSON file in the bundle and keeps them for
 * the life of the process. Views go through configuration, which reads on first use; decode takes
 * a JSON text directly and leaves the cache and the counter alone.
 */
#include "VestrelAuthenticationCore/Pin/AuthStyleConfig.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "json/Coding.h"

#include <atomic>

namespace hvk {

namespace {
std::atomic<int> styleConfigReads{0};
} // namespace

AuthStyleConfig::Configuration::AuthConfiguration
AuthStyleConfig::Configuration::AuthConfiguration::decode(json::KeyedDecodingContainer& container) {
    // Neither key is given a fallback value here.
    return AuthConfiguration{
        .appPinKeyBorder = container.decode<bool>("appPinKeyBorder"),
        .showMenuButtonInLogin = container.decode<bool>("showMenuButtonInLogin"),
    };
}

AuthStyleConfig::Configuration AuthStyleConfig::Configuration::decode(json::KeyedDecodingContainer& container) {
    return Configuration{.auth = container.decode<AuthConfiguration>("auth")};
}

AuthStyleConfig::Configuration AuthStyleConfig::decode(std::string_view json) {
    return JSONDecoder().decode<Configuration>(json);
}

AuthStyleConfig::Configuration AuthStyleConfig::read(const Bundle& bundle) {
    // Counted before decoding, so a read that fails is included, as are direct calls that bypass
    // the cache.
    ++styleConfigReads;
    return decodeJSON<Configuration>(bundle, std::string("Configuration/") + "style_config", JSONDecoder());
}

// If the first read throws, the static stays uninitialised and the next call tries again.
const AuthStyleConfig::Configuration& AuthStyleConfig::configuration() {
    // A function-local static: initialised once, safe from any thread.
    static const Configuration configuration = read(Bundle::main());
    return configuration;
}

int AuthStyleConfig::readCount() {
    return styleConfigReads.load();
}

} // namespace hvk
