// The one-app variant: the app's own authentication over the Tolvo one-app back-end.
#include "VestrelCore/App/AppCore.h"
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"
#include "variants/AuthVariant.h"

namespace hvk {
namespace {

void registerOneAppModules(AppCore& core) {
    // Its authentication module first, asked last: the feature modules come after it.
    core.register_<TolvoOneAppAuthModule>();
    registerFeatureModules(core);
}

} // namespace

const AuthVariant& oneAppVariant() {
    static const AuthVariant variant{"one-app", &registerOneAppModules};
    return variant;
}

} // namespace hvk
