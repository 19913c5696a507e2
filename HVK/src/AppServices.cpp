#include "AppServices.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Networking/VeslApiDevices.h"
#include "VestrelCore/Profile/VeslApiProfile.h"
#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"
#include "VestrelCore/Session/VeslApiSession.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "di/Container.h"
#include "foundation/DataDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"

#include <memory>

namespace hvk {
namespace {

template <class Offline, class Protocol> void registerOffline(Registry& registry) {
    registry
        .register_<Protocol>(
            [](Container& c) { return std::make_shared<Offline>(c.resolve<ServerConfig>()); })
        .scope(Scope::cached);
}

template <class Live, class Protocol> void registerLive(Container& container) {
    container.register_<Protocol>([] { return std::make_shared<Live>(VeslApi::shared()); })
        .scope(Scope::graph);
}

} // namespace

void registerOfflineServices(Container& container) {
    Registry& offline = container.makeChildRegistry(container.main());
    container.setRoot(offline);
    offline
        .register_<VeslApiBaseProtocol>(
            [](Container& c) { return std::make_shared<VeslOfflineMocks>(c.resolve<ServerConfig>()); })
        .scope(Scope::cached);
    registerOffline<VeslOfflineMocksSession, VeslSessionValidationProtocol>(offline);
    registerOffline<VeslOfflineMocksDevices, VeslApiDevicesProtocol>(offline);
    registerOffline<VeslOfflineMocksProfile, VeslApiProfileProtocol>(offline);
}

void registerAppServices(Container& container) {
    container.register_<DefaultConfig>([] { return std::make_shared<DefaultConfig>(); })
        .scope(Scope::application)
        .implements<ServerConfig>();
    if (AppCore::isOfflineMode()) {
        registerOfflineServices(container);
    } else {
        container.register_<VeslApiBaseProtocol>([] { return std::make_shared<VeslApi>(VeslApi::shared()); })
            .scope(Scope::graph);
        registerLive<VeslApiSession, VeslSessionValidationProtocol>(container);
        registerLive<VeslApiDevices, VeslApiDevicesProtocol>(container);
        registerLive<VeslApiProfile, VeslApiProfileProtocol>(container);
    }
    // The phone's biometry and passcode: its state lives in the app's data folder.
    container
        .register_<SimulatedDevice>(
            [] { return std::make_shared<SimulatedDevice>(appDataDirectory() / "device.json"); })
        .scope(Scope::application);
    container
        .register_<Keychain>([](Container& c) {
            return std::make_shared<Keychain>(appDataDirectory(), c.resolve<SimulatedDevice>());
        })
        .scope(Scope::application);
    container.register_<SecureLocalStoreProtocol>([] { return std::make_shared<SecureLocalStore>(); })
        .scope(Scope::application);
    container
        .register_<TechnicalStorageClient>([](Container& c) {
            return std::make_shared<TechnicalStorageClient>(TechnicalStorageClient::live(
                c.resolve<SecureLocalStoreProtocol>(), c.resolve<SimulatedDevice>()));
        })
        .scope(Scope::application);
    container
        .register_<LAContextClient>([](Container& c) {
            return std::make_shared<LAContextClient>(LAContextClient::live(c.resolve<SimulatedDevice>()));
        })
        .scope(Scope::application);
    container.register_<DefaultFontProvider>([] { return std::make_shared<DefaultFontProvider>(); })
        .scope(Scope::application)
        .implements<FontProvider>();
}

void installAppServices() {
    Container::shared().setRegistrationHook([](Container& container) { registerAppServices(container); });
}

} // namespace hvk
