// The Zezizod two-app variant: the login over the Zezizod IAM server, with the second app signing.
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelDashboard/DashboardModule.h"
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
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"
#include "variants/AuthVariant.h"

namespace hvk {
namespace {

void registerZezizodTwoAppModules(AppCore& core) {
    // The app's order with the Zezizod two-app authentication in place of the one-app authentication:
    // authentication, accounts, settings, cards, finance manager, dashboard, documents,
    // e-bill, rating, payments, trading, scanner pairing, QR wizard, secure mail, start-up,
    // device management, contract management.
    core.register_<ZezizodTwoAppAuthModule>();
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
}

} // namespace

const AuthVariant& zezizodTwoAppVariant() {
    static const AuthVariant variant{"zezizod-two-app", &registerZezizodTwoAppModules};
    return variant;
}

} // namespace hvk
