// What the OpenID provider and the login sheet hand the app: a key set, an ID token and a callback
// address, in one input split at its first two newlines. Each is read or refused without a crash.
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"
#include "VestrelAuthenticationCore/OAuth/OpenIDTokenCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto first = input.find('\n');
    const auto keysText = input.substr(0, first);
    const auto rest = first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
    const auto second = rest.find('\n');
    const auto token = rest.substr(0, second);
    const auto callback = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);

    const auto keys = hvk::JSONWebKeySet::parse(keysText).value_or(hvk::JSONWebKeySet{});
    (void)hvk::checkIDToken(
        token, keys,
        {"http://127.0.0.1:4000", "hvk-two-app", "n-0S6", hvk::Date::fromTimeIntervalSince1970(1.8e9)});
    if (auto url = hvk::URL::parse(callback)) {
        hvk::DefaultOAuthConfiguration configuration;
        configuration.oAuthConfiguration =
            hvk::OAuthConfiguration{"http://127.0.0.1:4000/auth",
                                    "http://127.0.0.1:4000/token",
                                    "openid",
                                    "hvk-two-app",
                                    std::nullopt,
                                    "http://127.0.0.1:7000/oauth/callback.html",
                                    std::nullopt};
        (void)hvk::OAuthLoginFlow::authorizationCode(*url, configuration.authorizationRequest());
    }
    return 0;
}
