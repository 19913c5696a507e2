/*
 * Decodes by hand the models that contain a URL, and the external card management entry.
 */
#include "VestrelCore/Configuration/FeatureConfigModels.h"

#include "VestrelCore/Configuration/URLDecoding.h"
#include "json/Coding.h"

namespace hvk {

// Only the store address is required; the other three stay none when their key is absent.
AppConfigModel AppConfigModel::decode(json::KeyedDecodingContainer& c) {
    return AppConfigModel{
        .appAppStoreUrl = json::decodeURL(c, "appAppStoreUrl"),
        .enableTerminateContract = c.decodeIfPresent<bool>("enableTerminateContract"),
        .tenantId = c.decodeIfPresent<std::string>("tenantId"),
        .deeplinkScheme = c.decodeIfPresent<std::string>("deeplinkScheme"),
    };
}

AuthConfigModel AuthConfigModel::decode(json::KeyedDecodingContainer& c) {
    return AuthConfigModel{.authBaseUrl = json::decodeURL(c, "authBaseUrl")};
}

// Both keys are required once the object exists. Leaving out the whole object is covered by the
// optional member of `CardsConfigModel`.
ExternalCardManagementModel ExternalCardManagementModel::decode(json::KeyedDecodingContainer& c) {
    return ExternalCardManagementModel{
        .enabled = c.decode<bool>("enabled"),
        .applicationLink = c.decode<ApplicationLinkModel>("applicationLink"),
    };
}

} // namespace hvk
