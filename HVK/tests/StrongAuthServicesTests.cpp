// The demo's strong-authentication service in the app's container: one service in the data folder,
// the environment the app's SDK launches in, and the payment sessions of the offline signing.
#include "AppServices.h"
#include "StrongAuthServices.h"

#include "VestrelCore/Networking/OfflineSigningSessions.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "foundation/DataDirectory.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "strongauth/StrongAuthSdk.h"
#include "strongauth/StrongAuthService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

namespace hvk {
namespace {

std::map<std::string, std::string> query(const URL& url) {
    std::map<std::string, std::string> items;
    for (const auto& item : URLComponents(url).queryItems().value_or(std::vector<URLQueryItem>{}))
        items[item.name] = item.value.value_or("");
    return items;
}

class StrongAuthServices : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("XCTestConfigurationFilePath"))
            GTEST_SKIP() << "a test-run marker in the environment forces offline mode";
        setAppDataDirectory(data.path());
        UserDefaults::standard().set(PropertyValue(true), "offline_mode");
        registerAppServices(container);
    }
    /// An SDK in the app's environment, answering on a test queue.
    std::shared_ptr<StrongAuthSdk> launchSdk() {
        auto environment = *container.resolve<StrongAuthSdkEnvironment>();
        environment.callbackQueue = queue;
        environment.pinHashIterations = 1000;
        return StrongAuthSdk::launch(SDKConfiguration{"demo-sdk", "demo-key", "https://strongauth.test.invalid/", {}},
                                     environment);
    }
    bool enrol(StrongAuthSdk& sdk, const std::string& userId) {
        auto code = container.resolve<StrongAuthService>()->createEnrolment(userId, "Anna Demo");
        std::optional<bool> done;
        sdk.enrollWithShortCodeAndSetupPin(code.shortCode, "135790",
                                           [&](StrongAuthResult<StrongAuthNothing> result) { done = result.ok(); });
        for (int i = 0; i < 8 && !done; ++i)
            queue->advance();
        return done.value_or(false);
    }
    std::optional<URL> offlineSession() { return container.resolve<OfflineSigningSessions>()->newPaymentSessionURI(); }

    ScopedTemporaryDirectory data{"strongauth-services"};
    Container container;
    std::shared_ptr<TestScheduler> queue = std::make_shared<TestScheduler>();
};

TEST_F(StrongAuthServices, TheSdksEnvironmentSharesTheOneServiceKeptInTheDataFolder) {
    auto service = container.resolve<StrongAuthService>();
    const auto environment = container.resolve<StrongAuthSdkEnvironment>();
    EXPECT_EQ(environment->service, service);
    EXPECT_EQ(container.resolve<StrongAuthService>(), service) << "one for the process";
    EXPECT_EQ(environment->device, container.resolve<SimulatedDevice>());
    EXPECT_EQ(environment->keychain, container.resolve<Keychain>());
    EXPECT_EQ(environment->dataFolder, data.path() / "strongauth-sdk");
    EXPECT_TRUE(environment->clock);

    auto sdk = launchSdk();
    ASSERT_TRUE(enrol(*sdk, "anna"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "strongauth-service.json"));
    // The next start reads the account back.
    Container restarted;
    registerAppServices(restarted);
    const auto accounts = restarted.resolve<StrongAuthService>()->accounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].userId, "anna");
    EXPECT_EQ(accounts[0].deviceId, sdk->deviceId());
}

TEST_F(StrongAuthServices, OfflineSigningGetsAPaymentSessionOfTheAppsEnrolledUserOnly) {
    EXPECT_FALSE(offlineSession()) << "no SDK registered yet";
    auto sdk = launchSdk();
    container.register_<StrongAuthSdk>([sdk] { return sdk; });
    EXPECT_FALSE(offlineSession()) << "an SDK without accounts";

    // An account of another device is not the app's.
    auto service = container.resolve<StrongAuthService>();
    auto other = service->createEnrolment("bert", "Bert Other");
    ASSERT_TRUE(service->redeemEnrolment(other.activationCode, false, "another-device").ok());
    EXPECT_FALSE(offlineSession());

    ASSERT_TRUE(enrol(*sdk, "anna"));
    auto uri = offlineSession();
    ASSERT_TRUE(uri);
    auto items = query(*uri);
    EXPECT_EQ(items["user_id"], "anna");
    auto session = service->sessionByToken("anna", sdk->deviceId(), items["session_token"]);
    ASSERT_TRUE(session.ok()) << "the token is a pending session of the app's device";
    EXPECT_EQ(session.value().type, sessionTypeText(StrongAuthSessionKind::payment));
    ASSERT_TRUE(session.value().extraInfo);
    EXPECT_FALSE(session.value().extraInfo->empty()) << "the signing screen shows what is paid";

    auto second = offlineSession();
    ASSERT_TRUE(second);
    EXPECT_NE(query(*second)["session_token"], items["session_token"]) << "a fresh session each time";
    EXPECT_EQ(service->pendingSessions().size(), 2u);
}

TEST_F(StrongAuthServices, ADamagedStateFileStopsTheStartNamingTheFile) {
    std::ofstream(data.path() / "strongauth-service.json") << "{not json";
    try {
        container.resolve<StrongAuthService>();
        FAIL() << "resolved over a damaged file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((data.path() / "strongauth-service.json").string()), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace hvk
