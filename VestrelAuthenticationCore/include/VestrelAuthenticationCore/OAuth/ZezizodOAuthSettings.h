#pragma once
// Where the two-app login's OAuth settings come from: the "oAuthConfiguration" object of
// "Configuration/auth_config" when the file has one, otherwise the run-time settings
// HVK_OIDC_ISSUER, HVK_OIDC_CLIENT_ID and HVK_OIDC_REDIRECT_URI (the endpoints then follow the
// issuer). A client secret, for a server that insists on one, only ever comes from the run-time
// setting HVK_OIDC_CLIENT_SECRET; it is never written anywhere.
#include "VestrelAuthenticationCore/Contracts/OAuthConfiguration.h"
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct ZezizodOAuthSettings {
    OAuthConfiguration oauth;
    std::optional<OpenIDProviderSettings> openID;
    std::string clientSecret;

    using Environment = std::function<std::optional<std::string>(const char*)>;
    /// From the file's object when given, else from `environment`; none without either.
    static std::optional<ZezizodOAuthSettings> resolve(const std::optional<std::string>& authConfigJSON,
                                                       const Environment& environment);
    /// The settings of this process (the main bundle's file, the process environment).
    static const std::optional<ZezizodOAuthSettings>& current();
};

} // namespace hvk
