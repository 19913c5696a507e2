#pragma once
// The three calls of the e-banking session: open it, keep it, close it.
#include "VestrelCore/Models/SessionValidationResponse.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "reactive/AnyPublisher.h"

#include <optional>

namespace hvk {

struct VeslSessionValidationProtocol : virtual VeslApiBaseProtocol {
    /// None when the answer had an empty body.
    virtual AnyPublisher<std::optional<SessionValidationResponse>, Error> authenticate() const = 0;
    virtual AnyPublisher<Void, Error> keepAlive() const = 0;
    virtual AnyPublisher<Void, Error> logout() const = 0;
};

/// The name the REST client's feature classes are built around.
using VeslApiSessionProtocol = VeslSessionValidationProtocol;

} // namespace hvk
