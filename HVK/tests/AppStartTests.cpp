#include "AppDelegate.h"
#include "AppServices.h"
#include "SceneDelegate.h"
#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelAuthentication/Api/VeslApiAuthenticationProtocol.h"
#include "VestrelAuthentication/AuthenticationModule.h"
#include "VestrelCards/CardsModule.h"
#include "VestrelContovista/Api/VeslApiContovista.h"
#include "VestrelContovista/ContovistaModule.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelDashboard/DashboardModule.h"
#include "VestrelDocuments/Api/VeslApiDocuments.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "VestrelEBill/EBillModule.h"
#include "VestrelInAppRating/InAppRatingModule.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelQRWizard/QRWizardModule.h"
#include "VestrelScannerPlus/ScannerPlusModule.h"
#include "VestrelTolvoOneAppAuth/TolvoOneAppAuthModule.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthModule.h"
#include "VestrelTrading/TradingModule.h"
#include "VestrelTwint/TwintModule.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"

#include "VestrelContractManagement/ContractManagementModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/App/WebModule.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Networking/CoreApiClients.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelDeviceManagement/DeviceManagementModule.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "VestrelStartup/StartupModule.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "foundation/DataDirectory.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/Views.h"
#include "variants/AuthVariant.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace hvk {
namespace {

/// Makes the shared AppCore first, as the app does, with every service of the app registered, then
/// resolves each of them: nothing on the way may ask for AppCore::shared() again (its once-guard
/// would stop the process).
[[noreturn]] void startAppCoreFirst(const std::filesystem::path& data) {
    setAppDataDirectory(data);
    UserDefaults::standard().set(PropertyValue(true), "offline_mode");
    installAppServices();
    AppCore& core = AppCore::shared();
    auto& container = Container::shared();
    const bool all = container.resolve<ServerConfig>() && container.resolve<DefaultConfig>() &&
                     container.resolve<VeslApiBaseProtocol>() && container.resolve<VeslSessionValidationProtocol>() &&
                     container.resolve<VeslApiDevicesProtocol>() && container.resolve<VeslApiProfileProtocol>() &&
                     container.resolve<VeslApiTransactionSigningProtocol>() &&
                     container.resolve<SecureLocalStoreProtocol>() && container.resolve<TechnicalStorageClient>() &&
                     container.resolve<LAContextClient>() && container.resolve<FontProvider>();
    std::exit(all && &core == &AppCore::shared() ? 0 : 3);
}

TEST(AppStart, AppCoreMadeFirstReentersNothingWhileTheServicesAreMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no AppCore made yet
    ScopedTemporaryDirectory data{"app-start"};
    EXPECT_EXIT(startAppCoreFirst(data.path()), ::testing::ExitedWithCode(0), "");
}

/// The modules of a variant's program, newest first: the feature modules every variant registers,
/// then the variant's own authentication modules (`authentication`, newest first), then the web
/// module that AppCore put in first.
std::vector<std::type_index> variantOrder(const std::vector<std::type_index>& authentication) {
    std::vector<std::type_index> order{typeid(ContractManagementModule),
                                       typeid(DeviceManagementModule),
                                       typeid(MasterDataMutationModule),
                                       typeid(TwintModule),
                                       typeid(StartupModule),
                                       typeid(SecureMailModule),
                                       typeid(QRWizardModule),
                                       typeid(ScannerPlusModule),
                                       typeid(TradingModule),
                                       typeid(PaymentsModule),
                                       typeid(InAppRatingModule),
                                       typeid(EBillModule),
                                       typeid(DocumentsModule),
                                       typeid(DashboardModule),
                                       typeid(ContovistaModule),
                                       typeid(CardsModule),
                                       typeid(AppSettingsModule),
                                       typeid(AccountsModule)};
    order.insert(order.end(), authentication.begin(), authentication.end());
    order.push_back(typeid(WebModule));
    return order;
}

/// The app's start as the program makes it: the delegate (whose first resolution registers the
/// services), then its modules; the scene configuration gives the app's scene delegate.
[[noreturn]] void startTheAppDelegate(const std::filesystem::path& data) {
    setAppDataDirectory(data);
    UserDefaults::standard().set(PropertyValue(true), "offline_mode");
    installAppServices();
    auto delegate = std::make_shared<AppDelegate>();
    int failures = 0;
    auto check = [&failures](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "not so: %s\n", what);
            ++failures;
        }
    };
    check(delegate->api.get() && delegate->font.get(), "the delegate resolved its services");
    // Newest first, the web module that AppCore put in first last: the app's modules are asked first.
    std::vector<std::type_index> order;
    for (const auto& module : AppCore::modules())
        order.push_back(module.type);
    check(programVariant().name == "one-app", "the tests' program is the one-app variant's");
    check(order == variantOrder({typeid(TolvoOneAppAuthModule)}), "the modules in the app's order");
    check(std::dynamic_pointer_cast<VeslOfflineMocksContovista>(
              Container::shared().resolve<VeslApiContovistaProtocol>()) != nullptr,
          "offline, the finance-manager calls are answered from the app's files");
    check(std::dynamic_pointer_cast<VeslOfflineMocksAccounts>(Container::shared().resolve<VeslApiAccountsProtocol>()) !=
              nullptr,
          "offline, the accounts calls are answered from the app's files");
    check(std::dynamic_pointer_cast<VeslOfflineMocksPayments>(Container::shared().resolve<VeslApiPaymentsProtocol>()) !=
              nullptr,
          "offline, the payments calls are answered from the app's files");
    check(std::dynamic_pointer_cast<VeslOfflineMocksDocuments>(
              Container::shared().resolve<VeslApiDocumentsProtocol>()) != nullptr,
          "offline, the documents calls are answered from the app's files");
    check(std::dynamic_pointer_cast<VeslOfflineMocksEBill>(
              Container::shared().resolve<VeslApiEBillProtocol>()) != nullptr,
          "offline, the e-bill calls are answered from the app's files");
    // The one-app module's unlock service launches the SDK on the device's own service, with the
    // SDK key made at start when none is set.
    check(std::dynamic_pointer_cast<FuturaeUnlockHelper>(Container::shared().resolve<UnlockingProtocol>()) != nullptr,
          "the one-app services over a launched SDK");
    auto answer = AppCore::shared().response(*URL::parse("//startup"), std::any(AnyView(Text("the app"))));
    check(answer && answer->is<ModularResponse::view>(), "the start-up route wraps the root's content");
    auto configuration = delegate->configurationForConnectingSceneSession({}, {});
    check(configuration.delegateClass &&
              std::dynamic_pointer_cast<SceneDelegate>(configuration.delegateClass()) != nullptr,
          "every scene gets the app's scene delegate");
    std::exit(failures == 0 ? 0 : 3);
}

TEST(AppStart, TheDelegateRegistersTheModulesInTheAppsOrderAfterTheServices) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no AppCore made yet
    ScopedTemporaryDirectory data{"app-delegate"};
    EXPECT_EXIT(startTheAppDelegate(data.path()), ::testing::ExitedWithCode(0), "");
}

/// Each variant's program: the same start, with the variant's own module order.
struct VariantCase {
    const AuthVariant& (*variant)();
    std::string_view name;
    std::vector<std::type_index> authentication;
};

[[noreturn]] void startTheVariant(const std::filesystem::path& data, const VariantCase& variant) {
    setAppDataDirectory(data);
    UserDefaults::standard().set(PropertyValue(true), "offline_mode");
    installAppServices();
    auto delegate = std::make_shared<AppDelegate>(variant.variant());
    std::vector<std::type_index> order;
    for (const auto& module : AppCore::modules())
        order.push_back(module.type);
    bool holds = variant.variant().name == variant.name;
    if (!holds)
        std::fprintf(stderr, "the variant is named %s\n", std::string(variant.variant().name).c_str());
    if (order != variantOrder(variant.authentication)) {
        std::fprintf(stderr, "%s registers another order\n", std::string(variant.name).c_str());
        holds = false;
    }
    auto answer = AppCore::shared().response(*URL::parse("//startup"), std::any(AnyView(Text("the app"))));
    if (!answer || !answer->is<ModularResponse::view>()) {
        std::fprintf(stderr, "the start-up route is not answered\n");
        holds = false;
    }
    // The test login's offline demo makes its login and its mock signing over the demonstration
    // back-end's test server.
    if (variant.name == "test-login") {
        const auto login = Container::shared().resolve<testlogin::VeslApiAuthenticationProtocol>();
        const auto signing = Container::shared().resolve<VeslApiTransactionSigningProtocol>();
        if (!std::dynamic_pointer_cast<testlogin::VeslApiAuthentication>(login) ||
            !std::dynamic_pointer_cast<VeslApiTransactionSigning>(signing)) {
            const auto* loginObject = login.get();
            const auto* signingObject = signing.get();
            std::fprintf(stderr, "the test login's demo does not reach the test server: %s, %s\n",
                         loginObject ? typeid(*loginObject).name() : "none",
                         signingObject ? typeid(*signingObject).name() : "none");
            holds = false;
        }
    }
    std::exit(holds ? 0 : 3);
}

TEST(AppStart, EachVariantRegistersItsOwnAuthenticationInTheAppsOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process for each: no AppCore made yet
    const VariantCase variants[] = {
        {&oneAppVariant, "one-app", {typeid(TolvoOneAppAuthModule)}},
        {&testLoginVariant, "test-login", {typeid(testlogin::AuthenticationModule)}},
        {&zezizodTwoAppVariant, "zezizod-two-app", {typeid(ZezizodTwoAppAuthModule)}},
        {&tolvoTwoAppVariant, "tolvo-two-app", {typeid(TolvoTwoAppAuthModule)}},
    };
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.name);
        ScopedTemporaryDirectory data{"app-variant"};
        EXPECT_EXIT(startTheVariant(data.path(), variant), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace hvk
