#pragma once
// The requests of the e-bill calls on a base URL, as the live client sends them. Ids go into the
// path as one escaped segment each; "." and ".." throw `InvalidPathSegmentError`.
#include "VestrelCore/Models/EBillSubscription.h"
#include "foundation/URL.h"
#include "net/URLRequest.h"

#include <string_view>

namespace hvk {

struct EBillRequests {
    EBillRequests() = delete;

    static URLRequest ebillId(const URL& base, bool reload);
    static URLRequest registrationStatus(const URL& base, std::string_view ebillId);
    static URLRequest portalUrlParameters(const URL& base);
    static URLRequest counters(const URL& base, std::string_view ebillId);
    static URLRequest registration(const URL& base);
    static URLRequest accountEBillActive(const URL& base, bool active, std::string_view accountId);
    static URLRequest deregister(const URL& base, std::string_view ebillId);
    static URLRequest subscriptionData(const URL& base, const GetSubscriptionDataRequestBody& body,
                                       std::string_view ebillId);
    static URLRequest subscribe(const URL& base, const SubscribeToBillerRequestBody& body,
                                std::string_view ebillId);
};

} // namespace hvk
