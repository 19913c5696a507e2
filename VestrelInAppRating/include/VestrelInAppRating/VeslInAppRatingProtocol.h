#pragma once
// The rating feature's one call: GET "contract", for its feature flag. It has no offline answers:
// offline it goes to the demonstration back-end (`registerLiveOnlyApiClient`).
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

namespace hvk {

struct VeslInAppRatingProtocol : virtual VeslApiBaseProtocol {
    /// GET "contract" on the current-version base; an answer still in the URL cache is used
    /// whatever its age.
    virtual AnyPublisher<ContractResponse, Error> getContract() const = 0;
};

struct VeslApiInAppRating : virtual VeslApi, VeslInAppRatingProtocol {
    explicit VeslApiInAppRating(const VeslApi& api = VeslApi::shared());
    AnyPublisher<ContractResponse, Error> getContract() const override;
};

} // namespace hvk
