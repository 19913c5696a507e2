// The test-login variant: the login against a test server with its mock signing. This module is
// for testing only and never goes into a production build: only this variant's program links it.
#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelAuthentication/AuthenticationModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "di/Container.h"
#include "variants/AuthVariant.h"

#include <memory>

namespace hvk {
namespace {

void registerTestLoginModules(AppCore& core) {
    // Its authentication module first, asked last: the feature modules come after it.
    core.register_<testlogin::AuthenticationModule>();
    registerFeatureModules(core);
    // The offline demo logs in and signs against the demonstration back-end's test server, so its
    // login and mock signing make the real calls (and a change signed there takes effect).
    if (apiClientOfflineMode()) {
        registerLiveOnlyApiClient<testlogin::VeslApiAuthenticationProtocol,
                                  testlogin::VeslApiAuthentication>();
        // Over the offline core client, which answers the signing calls in the root registry.
        Container::shared().root().register_<VeslApiTransactionSigningProtocol>([](Container& c) {
            auto client = std::make_shared<VeslApiTransactionSigning>(VeslApi::shared());
            if (auto settings = c.optional<ServerConfig>(liveOnlyServerConfigName))
                client->setServerConfig(std::move(settings));
            return client;
        });
    }
}

} // namespace

const AuthVariant& testLoginVariant() {
    static const AuthVariant variant{"test-login", &registerTestLoginModules};
    return variant;
}

} // namespace hvk
