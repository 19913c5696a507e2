#pragma once
// The e-bill calls of the e-banking back-end, in one protocol. Paths are relative to the
// current-version base. Ids (the e-bill id, an account id) go into the path as one escaped
// segment each; an id "." or ".." fails the call with `InvalidPathSegmentError` and nothing is
// sent. Calls without an answer deliver `Void` on any 2xx answer, whatever its body.
#include "VestrelCore/Models/EBillSubscription.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct EBillIdResponse;
struct RegistrationStatusResponse;
struct PortalUrlParametersResponse;
struct EBillCounterResponse;

struct VeslApiEBillProtocol : virtual VeslApiBaseProtocol {
    /// GET "ebill"; `reload` ignores a cached answer.
    virtual AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const = 0;
    /// GET "ebill/<id>/registration-status".
    virtual AnyPublisher<RegistrationStatusResponse, Error>
    getRegistrationStatus(std::string ebillId) const = 0;
    /// GET "ebill/portal-url-parameters".
    virtual AnyPublisher<PortalUrlParametersResponse, Error> getPortalUrlParameters() const = 0;
    /// GET "ebill/<id>/counters".
    virtual AnyPublisher<EBillCounterResponse, Error> getEBillCounters(std::string ebillId) const = 0;
    /// POST "ebill/registration", no body.
    virtual AnyPublisher<Void, Error> postRegistration() const = 0;
    /// PUT "accounts/<accountId>/ebill" with {"active": active}.
    virtual AnyPublisher<Void, Error> setAccountEBillActive(bool active, std::string accountId) const = 0;
    /// POST "ebill/<id>/subscription-data" with the body.
    virtual AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                                      std::string ebillId) const = 0;
    /// POST "ebill/<id>/subscribe" with the body.
    virtual AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                                      std::string ebillId) const = 0;
    /// DELETE "ebill/<id>/deregister".
    virtual AnyPublisher<Void, Error> deregisterEBill(std::string ebillId) const = 0;
};

/// True only for an `APIError` with the HTTP status 412 (the back-end refused a precondition).
bool isPreconditionFailed(const Error& error);

} // namespace hvk
