/*
 * Builds the requests of the e-bill calls from a base URL and the call's values, without sending
 * anything. Fixed words of a path are given as plain parts and ids as `PathPart::id`, which keeps
 * the two apart when the path is put together. `VeslApiEBill` supplies the base and sends the
 * result.
 */
#include "VestrelEBill/Api/EBillRequests.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "json/CodingKeys.h"

namespace hvk {

// The only request here that passes a reload flag on; the others leave that argument at its
// default.
URLRequest EBillRequests::ebillId(const URL& base, bool reload) {
    return makeRequest(appendingPathParts(base, {"ebill"}), URLRequestMethod::get, "", reload);
}

// With the id 41 the path below the base is ebill/41/registration-status.
URLRequest EBillRequests::registrationStatus(const URL& base, std::string_view ebillId) {
    return makeRequest(appendingPathParts(base, {"ebill", PathPart::id(ebillId), "registration-status"}),
                       URLRequestMethod::get, "");
}

URLRequest EBillRequests::portalUrlParameters(const URL& base) {
    return makeRequest(appendingPathParts(base, {"ebill", "portal-url-parameters"}), URLRequestMethod::get,
                       "");
}

URLRequest EBillRequests::counters(const URL& base, std::string_view ebillId) {
    return makeRequest(appendingPathParts(base, {"ebill", PathPart::id(ebillId), "counters"}),
                       URLRequestMethod::get, "");
}

// The request carries neither an id nor a body, so it can be made before the customer has an
// e-bill id.
URLRequest EBillRequests::registration(const URL& base) {
    return makeRequest(appendingPathParts(base, {"ebill", "registration"}), URLRequestMethod::post, "");
}

namespace {
struct EBillActiveRequestBody {
    bool active = false;
    // The key table ties the member to its JSON name; a value of true is sent as {"active":true}.
    static constexpr auto codingKeys = json::keys(json::key("active", &EBillActiveRequestBody::active));
};
} // namespace

// This call belongs to the account, so its path starts at accounts and needs no e-bill id. The PUT
// states the wanted position, so sending it twice ends in the same state as sending it once.
URLRequest EBillRequests::accountEBillActive(const URL& base, bool active, std::string_view accountId) {
    return withJSONBody(makeRequest(appendingPathParts(base, {"accounts", PathPart::id(accountId), "ebill"}),
                                    URLRequestMethod::put, ""),
                        EBillActiveRequestBody{active});
}

URLRequest EBillRequests::deregister(const URL& base, std::string_view ebillId) {
    return makeRequest(appendingPathParts(base, {"ebill", PathPart::id(ebillId), "deregister"}),
                       URLRequestMethod::delete_, "");
}

// Although it reads data, this is a POST, since the details of the recipient travel in a JSON body
// and not in the URL.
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
