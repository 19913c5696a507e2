/*
 * Declares two interchangeable clients of `VeslApiDevicesProtocol`, one live and one offline, each
 * holding its own `PushDeviceContext`. The live client uses that context for request bodies and
 * for the marker handled after a deregistration. The offline client needs it for the marker alone,
 * and takes its file answers from a bundle.
 */
#pragma once
// The devices calls: live on the REST client, offline from the answer files "devices_response"
// and "device_deregister_response".
#include "VestrelCore/Networking/PushDeviceRegistration.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "foundation/Bundle.h"

namespace hvk {

/// The request bodies of the devices calls, with the push client's ids read when each is built.
struct DeviceRequestBodies {
    // An empty application id is left out of this body; the other two send it as it is.
    static RegisteredDevicesRequestBody registeredDevices(const PushDeviceContext& context,
                                                          std::optional<std::string> deviceId);
    static DeviceRegisterRequestBody registration(const PushDeviceContext& context,
                                                  DeviceRegisterRequestBody::Device device);
    static DeviceDeregisterRequestBody deregistration(const PushDeviceContext& context, std::string deviceId);
};

// `VeslApi` is a virtual base, so a class derived from this one must construct `VeslApi` itself;
// the `api` passed here has no effect there.
struct VeslApiDevices : virtual VeslApi, VeslApiDevicesProtocol {
    explicit VeslApiDevices(const VeslApi& api = VeslApi::shared(),
                            PushDeviceContext context = PushDeviceContext::live());

    AnyPublisher<DevicesResponse, Error>
    getRegisteredDevices(std::optional<std::string> deviceId) const override;
    AnyPublisher<Void, Error> registerDevice(DeviceRegisterRequestBody::Device device) const override;
    AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string deviceId) const override;

private:
    // Copied into each request closure, so those closures do not refer back to this client.
    PushDeviceContext context_;
};

struct VeslOfflineMocksDevices : virtual VeslOfflineMocks, VeslApiDevicesProtocol {
    VeslOfflineMocksDevices();
    explicit VeslOfflineMocksDevices(std::shared_ptr<ServerConfig> serverConfig,
                                     PushDeviceContext context = PushDeviceContext::live(),
                                     Bundle bundle = Bundle::main());

    AnyPublisher<DevicesResponse, Error>
    getRegisteredDevices(std::optional<std::string> deviceId) const override;
    AnyPublisher<Void, Error> registerDevice(DeviceRegisterRequestBody::Device device) const override;
    AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string deviceId) const override;

private:
    PushDeviceContext context_;
    // Must hold both answer files: a missing one stops a test run and otherwise fails the call.
    Bundle bundle_;
};

} // namespace hvk
