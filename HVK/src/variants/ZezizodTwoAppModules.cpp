// The Zezizod two-app variant: the login over the Zezizod IAM server, with the second app signing.
#include "DemoBackend/DemoBackend.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"
#include "di/Container.h"
#include "variants/AuthVariant.h"

namespace hvk {
namespace {

void registerZezizodTwoAppModules(AppCore& core) {
    // The IAM calls have no offline answers: offline, the demonstration back-end is the IAM.
    if (AppCore::isOfflineMode())
        if (auto backend = Container::shared().optional<DemoBackend>())
            if (auto base = URL::parse(backend->baseURL()))
                DefaultConfig::shared().setAuthBaseUrl(*base);
    // Its authentication module first, asked last: the feature modules come after it.
    core.register_<ZezizodTwoAppAuthModule>();
    registerFeatureModules(core);
}

} // namespace

const AuthVariant& zezizodTwoAppVariant() {
    static const AuthVariant variant{"zezizod-two-app", &registerZezizodTwoAppModules};
    return variant;
}

} // namespace hvk
