#pragma once
// The trading back-end calls this build makes. Ids go into the path as one escaped segment; an id
// "." or ".." fails the call before anything is sent.
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct VeslApiTradingProtocol : virtual VeslApiBaseProtocol {
    /// GET "trading/securities/{id}".
    virtual AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const = 0;
};

} // namespace hvk
