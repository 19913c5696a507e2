// The Tolvo two-app variant: the OAuth login confirmed by the second-factor app, then logins by
// mutual TLS with the device's client certificates.
#include "VestrelCore/App/AppCore.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthModule.h"
#include "variants/AuthVariant.h"

namespace hvk {
namespace {

void registerTolvoTwoAppModules(AppCore& core) {
    // Its authentication module first, asked last: the feature modules come after it.
    core.register_<TolvoTwoAppAuthModule>();
    registerFeatureModules(core);
}

} // namespace

const AuthVariant& tolvoTwoAppVariant() {
    static const AuthVariant variant{"tolvo-two-app", &registerTolvoTwoAppModules};
    return variant;
}

} // namespace hvk
