// The Zezizod two-app variant: the login over the Zezizod IAM server, with the second app signing.
#include "VestrelCore/App/AppCore.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"
#include "variants/AuthVariant.h"

namespace hvk {
namespace {

void registerZezizodTwoAppModules(AppCore& core) {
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
