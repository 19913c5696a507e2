#pragma once
// The session calls against the back-end (`VeslApiSession`) and from the offline answers
// (`VeslOfflineMocksSession`, "session_validation_response.json").
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelCore/Session/VeslApiSessionProtocol.h"

namespace hvk {

/// Also a part of the core client (CoreApiClients.h), which shares one `VeslApi` among its parts.
struct VeslApiSession : virtual VeslApi, VeslSessionValidationProtocol {
    /// Built from a copy of the shared client unless given one.
    VeslApiSession();
    explicit VeslApiSession(const VeslApi& api);

    AnyPublisher<std::optional<SessionValidationResponse>, Error> authenticate() const override;
    AnyPublisher<Void, Error> keepAlive() const override;
    AnyPublisher<Void, Error> logout() const override;
};

struct VeslOfflineMocksSession : virtual VeslOfflineMocks, VeslSessionValidationProtocol {
    using VeslOfflineMocks::VeslOfflineMocks;

    AnyPublisher<std::optional<SessionValidationResponse>, Error> authenticate() const override;
    /// One empty value at once; never fails.
    AnyPublisher<Void, Error> keepAlive() const override;
    AnyPublisher<Void, Error> logout() const override;
};

/// The check of the "authenticate" answer: a 2xx stores its cookies; another status fails with
/// the body's `APIError` (or the decoding error); an empty body is no response.
std::optional<SessionValidationResponse> authenticationResult(const DataAndResponse& result);

} // namespace hvk
