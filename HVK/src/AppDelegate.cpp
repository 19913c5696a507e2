#include "AppDelegate.h"

#include "SceneDelegate.h"
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelStartup/StartupModule.h"
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"

namespace hvk {

AppDelegate::AppDelegate() {
    registerModules();
}

void AppDelegate::registerModules() {
    auto& core = AppCore::shared();
    // The app's order; each feature module takes its place here as it is built:
    // one-app authentication, accounts, settings, cards, finance manager, dashboard, documents,
    // e-bill, rating, payments, trading, scanner pairing, QR wizard, secure mail, start-up,
    // device management, contract management.
    core.register_<TolvoOneAppAuthModule>();
    core.register_<AccountsModule>();
    core.register_<StartupModule>();
}

SceneConfiguration AppDelegate::configurationForConnectingSceneSession(const SceneSession&,
                                                                       const SceneConnectionOptions&) {
    return {std::nullopt, [] { return std::make_shared<SceneDelegate>(); }};
}

} // namespace hvk
