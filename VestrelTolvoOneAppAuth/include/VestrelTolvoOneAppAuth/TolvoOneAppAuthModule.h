#pragma once
// The module of the one-app variant. It registers the strong-authentication SDK (launched once for
// the process), its wrapper, the one unlock helper and push listener, and the one-app services of
// the login screens; it answers the routes of the push confirmation, the transaction signing and the
// biometrics settings.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <optional>

namespace hvk {

struct TolvoOneAppAuthModule {
    static constexpr const char* pushRoute = "//notifications/push";
    static constexpr const char* notificationRoute = "//authentication/notification";
    static constexpr const char* enrollBiometricsRoute = "//futurae-enroll-biometrics";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
};

} // namespace hvk
