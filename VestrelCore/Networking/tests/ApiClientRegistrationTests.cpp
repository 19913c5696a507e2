// `registerApiClient` with a feature protocol of the test's own: offline or live once, at
// registration, served as the base protocol and as the feature protocol.
#include "RestTestSupport.h"

#include "VestrelCore/Networking/ApiClientRegistration.h"

#include <cstdlib>

namespace hvk {
namespace {

struct VeslApiGreetingProtocol : virtual VeslApiBaseProtocol {
    virtual std::string greeting() const = 0;
};
struct VeslApiFarewellProtocol : virtual VeslApiBaseProtocol {
    virtual std::string farewell() const = 0;
};
struct VeslApiGreeting final : VeslApi, VeslApiGreetingProtocol, VeslApiFarewellProtocol {
    explicit VeslApiGreeting(const VeslApi& api)
        : VeslApi(api) {}
    std::string greeting() const override { return "live"; }
    std::string farewell() const override { return "live bye"; }
};
struct VeslOfflineMocksGreeting final : VeslOfflineMocks, VeslApiGreetingProtocol, VeslApiFarewellProtocol {
    using VeslOfflineMocks::VeslOfflineMocks;
    std::string greeting() const override { return "offline"; }
    std::string farewell() const override { return "offline bye"; }
};

TEST(RegisterApiClient, ServesOfflineOrLiveAsBaseAndFeatureProtocol) {
    auto config = std::make_shared<resttest::TestServerConfig>("https://bank.example");
    // `VeslApi::shared()` takes its configuration from the shared container.
    Container::shared().register_<ServerConfig>([config] { return config; });
    for (bool offline : {true, false}) {
        Container container;
        container.register_<ServerConfig>([config] { return config; });
        auto registration =
            registerApiClient<VeslApiGreetingProtocol, VeslApiGreeting, VeslOfflineMocksGreeting>(container,
                                                                                                  offline);
        registration.implements<VeslApiFarewellProtocol>();
        EXPECT_EQ(registration.isOffline(), offline);
        auto feature = container.resolve<VeslApiGreetingProtocol>();
        auto farewell = container.resolve<VeslApiFarewellProtocol>();
        auto base = container.resolve<VeslApiBaseProtocol>();
        EXPECT_EQ(feature->greeting(), offline ? "offline" : "live");
        EXPECT_EQ(farewell->farewell(), offline ? "offline bye" : "live bye");
        // Offline answers take the container's configuration; the live client is a copy of the
        // shared one (made once per process, maybe by an earlier test) with its configuration.
        EXPECT_EQ(base->serverConfig(), offline ? config : VeslApi::shared().serverConfig());
        EXPECT_EQ(dynamic_cast<const VeslOfflineMocks*>(base.get()) != nullptr, offline);
        if (!offline) {
            auto* live = dynamic_cast<const VeslApi*>(base.get());
            ASSERT_NE(live, nullptr);
            EXPECT_EQ(live->session(), VeslApi::shared().session()) << "a copy of the shared client";
        }
    }
}

struct VeslApiWeatherProtocol : virtual VeslApiBaseProtocol {
    virtual std::string weather() const = 0;
};
struct VeslApiWeather final : VeslApi, VeslApiWeatherProtocol {
    explicit VeslApiWeather(const VeslApi& api)
        : VeslApi(api) {}
    std::string weather() const override { return "live sun"; }
};
struct VeslOfflineMocksWeather final : VeslOfflineMocks, VeslApiWeatherProtocol {
    using VeslOfflineMocks::VeslOfflineMocks;
    std::string weather() const override { return "offline sun"; }
};

TEST(RegisterApiClient, EachFeatureKeepsItsOwnClientWhenALaterOneRegisters) {
    auto config = std::make_shared<resttest::TestServerConfig>("https://bank.example");
    Container::shared().register_<ServerConfig>([config] { return config; });
    for (bool offline : {true, false}) {
        Container container;
        container.register_<ServerConfig>([config] { return config; });
        registerApiClient<VeslApiGreetingProtocol, VeslApiGreeting, VeslOfflineMocksGreeting>(container, offline);
        registerApiClient<VeslApiWeatherProtocol, VeslApiWeather, VeslOfflineMocksWeather>(container, offline);
        EXPECT_EQ(container.resolve<VeslApiGreetingProtocol>()->greeting(), offline ? "offline" : "live");
        EXPECT_EQ(container.resolve<VeslApiWeatherProtocol>()->weather(), offline ? "offline sun" : "live sun");
        // The base protocol answers with the newest registration.
        EXPECT_NE(std::dynamic_pointer_cast<VeslApiWeatherProtocol>(container.resolve<VeslApiBaseProtocol>()), nullptr);
    }
}

TEST(RegisterApiClient, DecidesOfflineModeFromTheTestRunAtRegistration) {
    auto config = std::make_shared<resttest::TestServerConfig>("https://bank.example");
    Container container;
    container.register_<ServerConfig>([config] { return config; });
    const char* previous = std::getenv("XCTestConfigurationFilePath");
    std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XCTestConfigurationFilePath", "", 1);
    auto registration =
        registerApiClient<VeslApiGreetingProtocol, VeslApiGreeting, VeslOfflineMocksGreeting>(container);
    unsetenv("XCTestConfigurationFilePath");
    if (saved)
        setenv("XCTestConfigurationFilePath", saved->c_str(), 1);
    EXPECT_TRUE(registration.isOffline());
    EXPECT_EQ(container.resolve<VeslApiGreetingProtocol>()->greeting(), "offline")
        << "decided once, when registered";
}

} // namespace
} // namespace hvk
