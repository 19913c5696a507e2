#pragma once
// The one-app back-end's device activations under "fut/activations": the list of the user's
// devices and a new activation challenge (a QR code for a further device). The deletions are
// those of `VeslOneAppMCMDProtocol`, which this protocol extends.
#include "VestrelAuthenticationCore/Contracts/VeslOneAppMCMDProtocol.h"
#include "reactive/AnyPublisher.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hvk {

/// One element of the answer of GET "fut/activations".
struct TolvoOneAppDeviceResponse {
    /// For this device, the device id of its SDK account.
    std::string id;
    std::string displayName;
    static constexpr auto codingKeys =
        json::keys(json::key("id", &TolvoOneAppDeviceResponse::id),
                   json::key("displayName", &TolvoOneAppDeviceResponse::displayName));
    friend bool operator==(const TolvoOneAppDeviceResponse&, const TolvoOneAppDeviceResponse&) = default;
};

/// The answer of POST "fut/activations".
struct TolvoOneAppDeviceActivationChallenge {
    /// The QR image as a data URI; its payload follows "base64,".
    std::string activationQrcodeDataUri;
    std::int64_t expiresInMilliseconds = 0;
    static constexpr auto codingKeys = json::keys(
        json::key("activationQrcodeDataUri", &TolvoOneAppDeviceActivationChallenge::activationQrcodeDataUri),
        json::key("expiresInMilliseconds", &TolvoOneAppDeviceActivationChallenge::expiresInMilliseconds));
    friend bool operator==(const TolvoOneAppDeviceActivationChallenge&,
                           const TolvoOneAppDeviceActivationChallenge&) = default;
};

struct VeslTolvoOneAppMCMDProtocol : virtual VeslOneAppMCMDProtocol {
    /// GET "fut/activations", signed by the default key rule.
    virtual AnyPublisher<std::vector<TolvoOneAppDeviceResponse>, Error> getActivations() const = 0;
    /// POST "fut/activations" without body, signed by the default key rule.
    virtual AnyPublisher<TolvoOneAppDeviceActivationChallenge, Error> createActivation() const = 0;
};

} // namespace hvk
