/*
 * Checks that the parameterless launch and the unlock helper find their collaborators in the
 * shared container. Each test puts a registry of its own in place as the root, registers what the
 * code under test will ask for, and only then calls launch or make. The old root comes back when
 * the fixture is destroyed, so registrations do not leak into other tests.
 */
#include "FuturaeTestSupport.h"

#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::record;

/// The services the one-app module registers, in a registry that is the root while it lives.
class ContainerServices {
public:
    ContainerServices()
        : previousRoot_(container_.root())
        , registry(container_.makeChildRegistry(container_.root())) {
        container_.setRoot(registry);
    }
    ~ContainerServices() { container_.setRoot(previousRoot_); }

private:
    // Members are initialised in declaration order, and the constructor uses container_ to set
    // both references, so it has to stay declared before them.
    Container& container_ = Container::shared();
    Registry& previousRoot_;

public:
    Registry& registry;
};

class FuturaeContainerTest : public ::testing::Test, public fixtures::FuturaeEnvironment {
protected:
    ContainerServices services;
};

TEST_F(FuturaeContainerTest, LaunchTakesTheConfigurationAndTheEnvironmentOfTheContainer) {
    auto copy = std::make_shared<fixtures::FixedOneAppConfig>(config);
    services.registry.register_<OneAppAuthConfigProtocol>([copy] { return copy; });
    services.registry.register_<StrongAuthSdkEnvironment>(
        [environment = sdkEnvironment()] { return environment; });

    auto sdk = FuturaeClient::launch();
    ASSERT_TRUE(sdk);
    EXPECT_EQ(sdk->configuration().sdkId, "oneapp-test-sdk");
    EXPECT_EQ(sdk->configuration().sdkKey, "key-from-the-setting");
}

TEST_F(FuturaeContainerTest, TheUnlockHelperResolvesItsServices) {
    // Shared through a pointer because the closure is copied along with the client; a plain
    // captured int would be counted up in a copy.
    auto unlockedCount = std::make_shared<int>(0);
    auto defaults = UserDefaultsClient::mock();
    defaults.appPinTryCountReset = [unlockedCount] { ++*unlockedCount; };
    services.registry.register_<FuturaeProtocol>([client = client] { return client; });
    services.registry.register_<UserDefaultsClient>([defaults] { return defaults; });
    services.registry.register_<BiometricsFetcherProtocol>([] {
        return std::make_shared<BiometricsFetcherClient>(
            [] {
                return Fail<BiometricAuthenticationFactor, BiometricsFetcherError>(
                    BiometricsFetcherError::error);
            },
            [] { return std::optional<BiometricsFetcherError>(); });
    });
    // Registered under a name, so it must be looked up with the same name, and cast to the base
    // pointer so that the factory returns the registered type.
    services.registry.register_<Scheduler>(
        [queue = mainQueue] { return std::static_pointer_cast<Scheduler>(queue); }, "mainQueue");

    auto helper = FuturaeUnlockHelper::make();
    enrol();
    activateBiometrics();
    client->lockSDK();
    auto unlocked = record(helper->unlock());
    settle();
    EXPECT_TRUE(unlocked->finished) << "biometrics through the container's client, on its main queue";
    EXPECT_EQ(*unlockedCount, 1);
    EXPECT_FALSE(helper->unlockScreens()) << "no PIN entry module registered";
}

} // namespace
} // namespace hvk
