#include "VestrelEBill/Api/EBillRequests.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"

namespace hvk {

URLRequest EBillRequests::ebillId(const URL& base, bool reload) {
    return makeRequest(appendingPathParts(base, {"ebill"}), URLRequestMethod::get, "", reload);
}

URLRequest EBillRequests::registrationStatus(const URL& base, std::string_view ebillId) {
    return makeRequest(appendingPathParts(base, {"ebill", PathPart::id(ebillId), "registration-status"}),
                       URLRequestMethod::get, "");
}

URLRequest EBillRequests::subscriptionData(const URL& base, const GetSubscriptionDataRequestBody& body,
                                           std::string_view ebillId) {
    return withJSONBody(
        makeRequest(appendingPathParts(base, {"ebill", PathPart::id(ebillId), "subscription-data"}),
                    URLRequestMethod::post, ""),
        body);
}

URLRequest EBillRequests::subscribe(const URL& base, const SubscribeToBillerRequestBody& body,
                                    std::string_view ebillId) {
    return withJSONBody(makeRequest(appendingPathParts(base, {"ebill", PathPart::id(ebillId), "subscribe"}),
                                    URLRequestMethod::post, ""),
                        body);
}

} // namespace hvk
