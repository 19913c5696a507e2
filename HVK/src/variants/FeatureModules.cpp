// The feature modules every variant registers after its authentication module, in the app's order.
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelContractManagement/ContractManagementModule.h"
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
#include "VestrelTrading/TradingModule.h"
#include "VestrelTwint/TwintModule.h"
#include "variants/AuthVariant.h"

namespace hvk {

void registerFeatureModules(AppCore& core) {
    // Accounts, settings, cards, finance manager, dashboard, documents, e-bill, rating, payments,
    // trading, scanner pairing, QR wizard, secure mail, start-up, device management, contract
    // management.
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
    // The TWINT app's authorization requests (host "twint"), in every variant.
    core.register_<TwintModule>();
    // Not in the app's own list: the personal details, the contact details change and the address
    // change need its routes answered.
    core.register_<MasterDataMutationModule>();
    core.register_<DeviceManagementModule>();
    // Registered last, so asked first: it answers only the exact contract list route, and every
    // other route of its host falls through to the authentication module.
    core.register_<ContractManagementModule>();
}

} // namespace hvk
