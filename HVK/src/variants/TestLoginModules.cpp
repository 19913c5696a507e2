// The test-login variant: the login against a test server with its mock signing. This module is
// for testing only and never goes into a production build: only this variant's program links it.
#include "VestrelAuthentication/AuthenticationModule.h"
#include "VestrelCore/App/AppCore.h"
#include "variants/AuthVariant.h"

namespace hvk {
namespace {

void registerTestLoginModules(AppCore& core) {
    // Its authentication module first, asked last: the feature modules come after it.
    core.register_<testlogin::AuthenticationModule>();
    registerFeatureModules(core);
}

} // namespace

const AuthVariant& testLoginVariant() {
    static const AuthVariant variant{"test-login", &registerTestLoginModules};
    return variant;
}

} // namespace hvk
