#pragma once
// The device activations under "fut/activations" on the REST client: the list and a new
// challenge on the one-app base address, signed by the default key rule; the deletions signed
// with the current contract's key, with the named contract's own key, or unsigned. All of them go
// out on the REST client's pinned session.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelOneApp/Models/OneAppAuthConfig.h"
#include "VestrelTolvoOneAppAuth/Api/RequestSigning.h"
#include "VestrelTolvoOneAppAuth/Devices/VeslTolvoOneAppMCMDProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

/// Why a deletion was not sent.
struct DeviceActivationRequestError {
    /// The activation to delete has an empty id: the request would name the whole collection.
    enum class Reason { emptyActivationId };
    Reason reason = Reason::emptyActivationId;
    std::string description() const { return "DeviceActivationRequestError.emptyActivationId"; }
    friend bool operator==(const DeviceActivationRequestError&,
                           const DeviceActivationRequestError&) = default;
};

struct VeslApiTolvoOneAppMCMD : virtual VeslApi, VeslTolvoOneAppMCMDProtocol {
    struct Dependencies {
        /// None: the container's, resolved at the first call and kept for the process.
        std::shared_ptr<OneAppAuthConfigProtocol> config;
        /// None: `RequestSigner::shared()`.
        std::shared_ptr<const RequestSigner> signer;
    };

    explicit VeslApiTolvoOneAppMCMD(const VeslApi& api = VeslApi::shared());
    VeslApiTolvoOneAppMCMD(const VeslApi& api, Dependencies dependencies);

    AnyPublisher<std::vector<TolvoOneAppDeviceResponse>, Error> getActivations() const override;
    AnyPublisher<TolvoOneAppDeviceActivationChallenge, Error> createActivation() const override;
    AnyPublisher<Void, Error> deleteActivation(const Device& device) const override;
    AnyPublisher<Void, Error> deleteActivationUnsigned(const Device& device) const override;
    AnyPublisher<Void, Error> deleteActivation(const Contract& contract) const override;

    /// DELETE "fut/activations/<id>" with the JSON content type and no body, not yet signed.
    URLRequest activationRequest(const std::string& deviceId) const;

private:
    enum class Signing { defaultKey, contractKey, none };
    URL baseUrl() const;
    const RequestSigner& signer() const;
    AnyPublisher<Void, Error> deletion(const std::string& deviceId, Signing signing,
                                       const std::optional<std::string>& contractId) const;

    Dependencies dependencies_;
};

} // namespace hvk
