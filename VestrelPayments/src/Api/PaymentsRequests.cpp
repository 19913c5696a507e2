#include "VestrelPayments/Api/PaymentsRequests.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <string>

namespace hvk {

URLRequest PaymentsRequests::payment(const URL& base, std::string_view paymentId, std::string_view orderId) {
    const auto url = appendingPathParts(base, {"payments", PathPart::id(paymentId)});
    return addingQueryParameters(makeRequest(url, URLRequestMethod::get, ""),
                                 {{"orderId", std::string(orderId)}});
}

} // namespace hvk
