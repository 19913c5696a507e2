/*
 * Builds and sends the push-device calls, and answers the same calls offline. Each live method
 * hands its request helper a closure that owns copies of the context and arguments; given a base
 * URL, the closure builds the body through `DeviceRequestBodies` and attaches it as JSON. Both
 * deregistrations, live and offline, pass through `forgettingMarker`, which deals with the local
 * registration marker once an answer arrives.
 */
#include "VestrelCore/Networking/VeslApiDevices.h"

#include "di/Container.h"

namespace hvk {

namespace {

// Listing and registering share this path and differ in the method: `getRegisteredDevices` posts,
// `registerDevice` patches.
constexpr std::string_view registrationPath = "devices/push-registration";
constexpr std::string_view deregistrationPath = "devices/push-deregistration";

// Turns an empty text into no value, so that `registeredDevices` leaves the key out instead of
// sending "".
std::optional<std::string> presentText(std::string text) {
    if (text.empty())
        return std::nullopt;
    return text;
}

/// Deregistering this device forgets its registration marker.
AnyPublisher<DeviceDeregisterResponse, Error>
forgettingMarker(AnyPublisher<DeviceDeregisterResponse, Error> call, const PushDeviceContext& context,
                 std::string deviceId) {
    // Runs on a received answer, so a failed call leaves the marker in place. The id compared is
    // the one the caller passed, not the one in the answer.
    return call.handleEvents({.receiveOutput = [defaults = context.defaults, deviceId = std::move(deviceId)](
                                                   const DeviceDeregisterResponse&) {
        // Without a defaults source the marker is left alone; the answer still passes on.
        if (!defaults)
            return;
        auto store = defaults();
        PushRegistrationMarker::forgetIfRegistered(store, deviceId);
    }});
}

} // namespace

RegisteredDevicesRequestBody DeviceRequestBodies::registeredDevices(const PushDeviceContext& context,
                                                                    std::optional<std::string> deviceId) {
    // The device id goes in as given: an optional holding "" stays present, unlike an empty
    // application id.
    return {std::move(deviceId), presentText(context.applicationId())};
}

DeviceRegisterRequestBody DeviceRequestBodies::registration(const PushDeviceContext& context,
                                                            DeviceRegisterRequestBody::Device device) {
    // Filled by position: the first three fields are all strings, so a swap would compile and send
    // values under the wrong keys.
    return {context.applicationId(), context.endpointId(), std::string(pushProviderName), std::move(device)};
}

DeviceDeregisterRequestBody DeviceRequestBodies::deregistration(const PushDeviceContext& context,
                                                                std::string deviceId) {
    return {std::move(deviceId), context.applicationId(), std::string(pushProviderName)};
}

VeslApiDevices::VeslApiDevices(const VeslApi& api, PushDeviceContext context)
    : VeslApi(api)
    , context_(std::move(context)) {}

AnyPublisher<DevicesResponse, Error>
VeslApiDevices::getRegisteredDevices(std::optional<std::string> deviceId) const {
    return currentVersionRequest<DevicesResponse>([context = context_, deviceId](const URL& base) {
        return withJSONBody(makeRequest(base, URLRequestMethod::post, registrationPath),
                            DeviceRequestBodies::registeredDevices(context, deviceId));
    });
}

AnyPublisher<Void, Error> VeslApiDevices::registerDevice(DeviceRegisterRequestBody::Device device) const {
    return currentVersionVoidRequest([context = context_, device = std::move(device)](const URL& base) {
        return withJSONBody(makeRequest(base, URLRequestMethod::patch, registrationPath),
                            DeviceRequestBodies::registration(context, device));
    });
}

AnyPublisher<DeviceDeregisterResponse, Error> VeslApiDevices::deregisterDevice(std::string deviceId) const {
    // The closure copies the id because the last statement moves it into `forgettingMarker`.
    auto call =
        currentVersionRequest<DeviceDeregisterResponse>([context = context_, deviceId](const URL& base) {
            return withJSONBody(makeRequest(base, URLRequestMethod::patch, deregistrationPath),
                                DeviceRequestBodies::deregistration(context, deviceId));
        });
    return forgettingMarker(std::move(call), context_, std::move(deviceId));
}

VeslOfflineMocksDevices::VeslOfflineMocksDevices()
    : VeslOfflineMocksDevices(Container::shared().resolve<ServerConfig>()) {}

VeslOfflineMocksDevices::VeslOfflineMocksDevices(std::shared_ptr<ServerConfig> serverConfig,
                                                 PushDeviceContext context, Bundle bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , context_(std::move(context))
    , bundle_(std::move(bundle)) {}

AnyPublisher<DevicesResponse, Error>
VeslOfflineMocksDevices::getRegisteredDevices(std::optional<std::string>) const {
    // The id is ignored: offline, the whole file comes back whichever device is asked for.
    return mockPublisher<DevicesResponse>(bundle_, "devices_response");
}

AnyPublisher<Void, Error> VeslOfflineMocksDevices::registerDevice(DeviceRegisterRequestBody::Device) const {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<DeviceDeregisterResponse, Error>
VeslOfflineMocksDevices::deregisterDevice(std::string deviceId) const {
    return forgettingMarker(mockPublisher<DeviceDeregisterResponse>(bundle_, "device_deregister_response"),
                            context_, std::move(deviceId));
}

std::string DevicesResponse::Device::displayName() const {
    // Absent and empty aliases are treated alike: brand "A" and type "phone" then give "A phone".
    if (alias && !alias->empty())
        return *alias;
    return brand + " " + type;
}

} // namespace hvk
