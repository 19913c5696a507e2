// The test-login variant: the login against a test server with its mock signing. This module is
// for testing only and never goes into a production build: only this variant's program links it.
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelAuthentication/AuthenticationModule.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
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
#include "di/Container.h"
#include "variants/AuthVariant.h"

#include <memory>

namespace hvk {
namespace {

void registerTestLoginModules(AppCore& core) {
    // The app's order with the test-server login in place of the one-app authentication:
    // authentication, accounts, settings, cards, finance manager, dashboard, documents,
    // e-bill, rating, payments, trading, scanner pairing, QR wizard, secure mail, start-up,
    // device management, contract management.
    core.register_<testlogin::AuthenticationModule>();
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
    // The offline demo logs in and signs against the demonstration back-end's test server, so its
    // login and mock signing make the real calls (and a change signed there takes effect).
    if (apiClientOfflineMode()) {
        registerLiveOnlyApiClient<testlogin::VeslApiAuthenticationProtocol,
                                  testlogin::VeslApiAuthentication>();
        // Over the offline core client, which answers the signing calls in the root registry.
        Container::shared().root().register_<VeslApiTransactionSigningProtocol>([](Container& c) {
            auto client = std::make_shared<VeslApiTransactionSigning>(VeslApi::shared());
            if (auto settings = c.optional<ServerConfig>(liveOnlyServerConfigName))
                client->setServerConfig(std::move(settings));
            return client;
        });
    }
}

} // namespace

const AuthVariant& testLoginVariant() {
    static const AuthVariant variant{"test-login", &registerTestLoginModules};
    return variant;
}

} // namespace hvk
