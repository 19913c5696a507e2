#pragma once
// The e-bill calls of the e-banking back-end that the payment screens need: the customer's e-bill
// id, the registration status, a biller's subscription data for a recipient and the subscription.
// Paths are relative to the current-version base. The e-bill id goes into the path as one segment
// (escaped); an id "." or ".." fails the call with `InvalidPathSegmentError` and nothing is sent.
#include "VestrelCore/Models/EBillSubscription.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct EBillIdResponse;
struct RegistrationStatusResponse;

struct VeslApiEBillProtocol : virtual VeslApiBaseProtocol {
    /// GET "ebill"; `reload` ignores a cached answer.
    virtual AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const = 0;
    /// GET "ebill/<id>/registration-status".
    virtual AnyPublisher<RegistrationStatusResponse, Error>
    getRegistrationStatus(std::string ebillId) const = 0;
    /// POST "ebill/<id>/subscription-data" with the body.
    virtual AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                                      std::string ebillId) const = 0;
    /// POST "ebill/<id>/subscribe" with the body.
    virtual AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                                      std::string ebillId) const = 0;
};

} // namespace hvk
