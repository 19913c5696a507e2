#pragma once
// The one-app back-end's deletions of activations: of a device (signed with the current contract's
// key, or unsigned) and of a contract's own activation (signed with that contract's key).
#include "VestrelAuthenticationCore/Contracts/Contract.h"
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"

namespace hvk {

struct VeslOneAppMCMDProtocol : virtual VeslApiBaseProtocol {
    virtual AnyPublisher<Void, Error> deleteActivation(const Device& device) const = 0;
    /// The server decides whether an unsigned deletion is accepted.
    virtual AnyPublisher<Void, Error> deleteActivationUnsigned(const Device& device) const = 0;
    virtual AnyPublisher<Void, Error> deleteActivation(const Contract& contract) const = 0;
};

/// Offline: every deletion succeeds at once and changes nothing.
struct VeslOfflineMocksOneAppMCMD : virtual VeslOfflineMocks, VeslOneAppMCMDProtocol {
    using VeslOfflineMocks::VeslOfflineMocks;

    AnyPublisher<Void, Error> deleteActivation(const Device& device) const override;
    AnyPublisher<Void, Error> deleteActivationUnsigned(const Device& device) const override;
    AnyPublisher<Void, Error> deleteActivation(const Contract& contract) const override;
};

} // namespace hvk
