/*
 * Sends the device activation calls to the authentication back-end: list, create and delete under
 * one path. Each call first builds and, where asked, signs its request, and only then hands it to
 * a publisher on the REST client's session. The three public deletions differ only in device id
 * and signing mode and share one private method. Config and signer come from the injected
 * dependencies when present, else from shared ones.
 */
#include "VestrelTolvoOneAppAuth/Devices/VeslApiTolvoOneAppMCMD.h"

#include "VestrelCore/Networking/RequestBuilding.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <string_view>

namespace hvk {

namespace {

constexpr std::string_view activationsPath = "fut/activations";

// Resolved on first use and kept for the process, so the config must be registered before the
// first request that has no injected one.
const std::shared_ptr<OneAppAuthConfigProtocol>& devicesConfig() {
    static const std::shared_ptr<OneAppAuthConfigProtocol> config =
        Container::shared().resolve<OneAppAuthConfigProtocol>();
    return config;
}

/// Built now; a request that cannot be built or signed fails the publisher and is never sent.
template <class T, class Build, class Send> AnyPublisher<T, Error> built(Build build, Send send) {
    // Declared outside the try so that only building is guarded; an exception thrown while sending
    // is not turned into a failed publisher here.
    std::optional<URLRequest> request;
    try {
        request.emplace(build());
    } catch (...) {
        // A caught exception can be of any type; the helper rethrows it as Error, and the inner
        // catch turns that into the failure.
        try {
            detail::rethrowAsError(std::current_exception());
        } catch (const Error& error) {
            return Fail<T>(error);
        }
    }
    return send(*request);
}

} // namespace

VeslApiTolvoOneAppMCMD::VeslApiTolvoOneAppMCMD(const VeslApi& api)
    : VeslApiTolvoOneAppMCMD(api, Dependencies{}) {}

VeslApiTolvoOneAppMCMD::VeslApiTolvoOneAppMCMD(const VeslApi& api, Dependencies dependencies)
    : VeslApi(api)
    , dependencies_(std::move(dependencies)) {}

URL VeslApiTolvoOneAppMCMD::baseUrl() const {
    return (dependencies_.config ? dependencies_.config : devicesConfig())->authBaseUrl();
}

const RequestSigner& VeslApiTolvoOneAppMCMD::signer() const {
    // Returns a reference, so an injected signer has to stay alive as long as the caller uses it.
    return dependencies_.signer ? *dependencies_.signer : RequestSigner::shared();
}

AnyPublisher<std::vector<TolvoOneAppDeviceResponse>, Error> VeslApiTolvoOneAppMCMD::getActivations() const {
    using Answer = std::vector<TolvoOneAppDeviceResponse>;
    // The first lambda runs before built returns, so capturing this is enough; it also means the
    // request is signed at the call, not at subscription.
    return built<Answer>(
        [this] {
            return signer().sign(makeRequest(baseUrl(), URLRequestMethod::get, activationsPath),
                                 std::nullopt);
        },
        [session = session()](const URLRequest& request) {
            return decodedPublisher<Answer>(request, session);
        });
}

AnyPublisher<TolvoOneAppDeviceActivationChallenge, Error> VeslApiTolvoOneAppMCMD::createActivation() const {
    using Answer = TolvoOneAppDeviceActivationChallenge;
    return built<Answer>(
        [this] {
            return signer().sign(makeRequest(baseUrl(), URLRequestMethod::post, activationsPath),
                                 std::nullopt);
        },
        [session = session()](const URLRequest& request) {
            return decodedPublisher<Answer>(request, session);
        });
}

URLRequest VeslApiTolvoOneAppMCMD::activationRequest(const std::string& deviceId) const {
    // For device id "d1" the path becomes "fut/activations/d1"; the id is inserted as it is,
    // without escaping.
    return withJSONContentType(
        makeRequest(baseUrl(), URLRequestMethod::delete_, std::string(activationsPath) + "/" + deviceId));
}

AnyPublisher<Void, Error>
VeslApiTolvoOneAppMCMD::deletion(const std::string& deviceId, Signing signing,
                                 const std::optional<std::string>& contractId) const {
    return built<Void>(
        [&]() -> URLRequest {
            // An empty id would leave a path ending in a slash that names no device, so the
            // publisher fails and nothing is sent.
            if (deviceId.empty())
                throw Error(DeviceActivationRequestError{});
            auto request = activationRequest(deviceId);
            if (signing == Signing::none)
                return request;
            // Only the contractKey mode passes the contract id on; defaultKey signs without one,
            // and none has already returned above.
            return signer().sign(request, signing == Signing::contractKey ? contractId : std::nullopt);
        },
        // The REST client's own session: its pinning and redirect rule hold for deletions too.
        [session = session()](const URLRequest& request) { return voidPublisher(request, session); });
}

AnyPublisher<Void, Error> VeslApiTolvoOneAppMCMD::deleteActivation(const Device& device) const {
    return deletion(device.id, Signing::defaultKey, std::nullopt);
}

AnyPublisher<Void, Error> VeslApiTolvoOneAppMCMD::deleteActivationUnsigned(const Device& device) const {
    return deletion(device.id, Signing::none, std::nullopt);
}

AnyPublisher<Void, Error> VeslApiTolvoOneAppMCMD::deleteActivation(const Contract& contract) const {
    // The contract brings both values: its device id names what is deleted, its own id tells the
    // signer which contract to sign for.
    return deletion(contract.deviceId, Signing::contractKey, contract.id);
}

} // namespace hvk
