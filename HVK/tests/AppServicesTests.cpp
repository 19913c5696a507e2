#include "AppServices.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Networking/CoreApiClients.h"
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Networking/VeslApiDevices.h"
#include "VestrelCore/Profile/VeslApiProfile.h"
#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"
#include "VestrelCore/Session/VeslApiSession.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelStartup/StartupCheck.h"
#include "VestrelStartup/StartupChecks.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "foundation/DataDirectory.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

namespace hvk {
namespace {

struct Marker {};

class AppServices : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("XCTestConfigurationFilePath"))
            GTEST_SKIP() << "a test-run marker in the environment forces offline mode";
        setAppDataDirectory(data.path());
    }
    void offlineSwitch(bool on) { UserDefaults::standard().set(PropertyValue(on), "offline_mode"); }
    ScopedTemporaryDirectory data{"services"};
};

TEST_F(AppServices, OfflineSwitchAnswersTheCoreProtocolsFromTheAppsFilesAndKeepsLaterModulesVisible) {
    offlineSwitch(true);
    Container container;
    registerAppServices(container);
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslOfflineMocksSession>(
        container.resolve<VeslSessionValidationProtocol>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VeslOfflineMocksDevices>(container.resolve<VeslApiDevicesProtocol>()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VeslOfflineMocksProfile>(container.resolve<VeslApiProfileProtocol>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslOfflineMocks>(container.resolve<VeslApiBaseProtocol>()));
    EXPECT_EQ(container.resolve<VeslApiProfileProtocol>(), container.resolve<VeslApiProfileProtocol>())
        << "cached";
    // One offline object answers as every core protocol.
    const void* one = dynamic_cast<const void*>(container.resolve<VeslApiBaseProtocol>().get());
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslOfflineMocksCoreClient>(container.resolve<VeslApiBaseProtocol>()));
    EXPECT_EQ(dynamic_cast<const void*>(container.resolve<VeslSessionValidationProtocol>().get()), one);
    EXPECT_EQ(dynamic_cast<const void*>(container.resolve<VeslApiDevicesProtocol>().get()), one);
    EXPECT_EQ(dynamic_cast<const void*>(container.resolve<VeslApiProfileProtocol>().get()), one);
    EXPECT_EQ(dynamic_cast<const void*>(container.resolve<VeslApiTransactionSigningProtocol>().get()), one);
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultConfig>(container.resolve<ServerConfig>()));
    EXPECT_EQ(container.resolve<FontProvider>(), container.resolve<FontProvider>());
    // A module registering after the switch to the offline registry is still found through it.
    container.register_<Marker>([] { return std::make_shared<Marker>(); });
    EXPECT_TRUE(container.resolve<Marker>());
}

TEST_F(AppServices, WithTheSwitchOffTheCoreProtocolsGoToTheLiveClient) {
    offlineSwitch(false);
    // The shared client takes its configuration from the shared container.
    if (!Container::shared().optional<ServerConfig>())
        Container::shared().register_<ServerConfig>([] { return std::make_shared<DefaultConfig>(); });
    Container container;
    registerAppServices(container);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VeslApiSession>(container.resolve<VeslSessionValidationProtocol>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslApiDevices>(container.resolve<VeslApiDevicesProtocol>()));
    auto first = container.resolve<VeslApiProfileProtocol>();
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslApiProfile>(first));
    EXPECT_NE(first, container.resolve<VeslApiProfileProtocol>()) << "a copy of the shared client each time";
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslApiCoreClient>(container.resolve<VeslApiBaseProtocol>()));
    auto signing = container.resolve<VeslApiTransactionSigningProtocol>();
    EXPECT_TRUE(std::dynamic_pointer_cast<VeslApiCoreClient>(signing));
    auto session = std::dynamic_pointer_cast<VeslApiCoreClient>(container.resolve<VeslSessionValidationProtocol>());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->session(), VeslApi::shared().session()) << "copies share the shared client's session";
}

TEST_F(AppServices, EachScannerIsNewAndEachStartupRunListsTheFiveChecksInOrder) {
    offlineSwitch(true);
    Container container;
    registerAppServices(container);
    auto scanner = container.resolve<CodeScannerProtocol>();
    ASSERT_TRUE(std::dynamic_pointer_cast<CodeScanner>(scanner));
    EXPECT_NE(scanner, container.resolve<CodeScannerProtocol>());
    // No currency table loaded yet: the scanner accepts the three fixed codes.
    ASSERT_FALSE(CurrenciesStore::shared().currencies());
    EXPECT_EQ(std::dynamic_pointer_cast<CodeScanner>(scanner)->detector().acceptedCurrencies(),
              (std::vector<std::string>{"CHF", "EUR", "CHW"}));

    auto checker = container.resolve<StartupChecker>();
    ASSERT_TRUE(checker && checker->startupChecks);
    // The checks resolve the notifications client from the shared container: registered in a
    // process of its own, so the other tests keep theirs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Container::shared().register_<UserNotificationsClient>([] { return UserNotificationsClient{}; });
            auto first = checker->startupChecks();
            auto second = checker->startupChecks();
            const bool inOrder = first.size() == 5 && dynamic_cast<const DeviceProtectionCheck*>(first[0].get()) &&
                                 dynamic_cast<const PushNotificationCheck*>(first[1].get()) &&
                                 dynamic_cast<const AppUpdateCheck*>(first[2].get()) &&
                                 dynamic_cast<const MaintenanceCheck*>(first[3].get()) &&
                                 dynamic_cast<const TermsConditionCheck*>(first[4].get());
            const bool fresh = second.size() == 5 && second[0] != first[0];
            std::exit(inOrder && fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace hvk
