#include "AppDelegate.h"

#include "SceneDelegate.h"
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelDashboard/DashboardModule.h"
#include "VestrelDeviceManagement/DeviceManagementModule.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "VestrelEBill/EBillModule.h"
#include "VestrelInAppRating/InAppRatingModule.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelQRWizard/QRWizardModule.h"
#include "VestrelScannerPlus/ScannerPlusModule.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "VestrelStartup/StartupModule.h"
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"
#include "VestrelTrading/TradingModule.h"

#include <memory>

namespace hvk {

AppDelegate::AppDelegate() {
    registerModules();
    // The contract profile loads after every login and hands the contract's switches to `AppCore`;
    // the logged-in root waits for them, so it exists before the first login.
    (void)DashboardModule::profileViewModel();
}

void AppDelegate::registerModules() {
    auto& core = AppCore::shared();
    // The app's order; each feature module takes its place here as it is built:
    // one-app authentication, accounts, settings, cards, finance manager, dashboard, documents,
    // e-bill, rating, payments, trading, scanner pairing, QR wizard, secure mail, start-up,
    // device management, contract management.
    core.register_<TolvoOneAppAuthModule>();
    core.register_<AccountsModule>();
    core.register_<AppSettingsModule>();
    core.register_<CardsModule>();
    core.register_<ContovistaModule>();
    core.register_<DashboardModule>();
    core.register_<DocumentsModule>();
    core.register_<EBillModule>();
    core.register_<InAppRatingModule>();
    core.register_<PaymentsModule>();
    core.register_<TradingModule>();
    core.register_<ScannerPlusModule>();
    core.register_<QRWizardModule>();
    core.register_<SecureMailModule>();
    core.register_<StartupModule>();
    // Not in the app's own list: the change-address flow needs its routes answered.
    core.register_<MasterDataMutationModule>();
    core.register_<DeviceManagementModule>();
}

SceneConfiguration AppDelegate::configurationForConnectingSceneSession(const SceneSession&,
                                                                       const SceneConnectionOptions&) {
    return {std::nullopt, [] { return std::make_shared<SceneDelegate>(); }};
}

} // namespace hvk
