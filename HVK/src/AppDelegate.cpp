#include "AppDelegate.h"

#include "SceneDelegate.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/AppCurrencies.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelDashboard/DashboardModule.h"

#include <memory>

namespace hvk {

AppDelegate::AppDelegate(const AuthVariant& variant) {
    registerModules(variant);
    // Every amount is rounded and shown with the currencies' decimals that the payments module
    // loads once the user is logged in (the first amount shown asks for them).
    CurrenciesStore::shared().setSource(currenciesSource(AppCore::shared()));
    // The contract profile loads after every login and hands the contract's switches to `AppCore`;
    // the logged-in root waits for them, so it exists before the first login.
    (void)DashboardModule::profileViewModel();
}

void AppDelegate::registerModules(const AuthVariant& variant) {
    // The order lives in the variant's file under variants/.
    variant.registerModules(AppCore::shared());
}

SceneConfiguration AppDelegate::configurationForConnectingSceneSession(const SceneSession&,
                                                                       const SceneConnectionOptions&) {
    return {std::nullopt, [] { return std::make_shared<SceneDelegate>(); }};
}

} // namespace hvk
