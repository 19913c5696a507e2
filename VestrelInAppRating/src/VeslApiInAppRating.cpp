/*
 * Builds the rating's contract request on the base URL that currentVersionRequest hands in, with a
 * cache policy that loads only when no cached answer exists.
 */
#include "VestrelInAppRating/VeslInAppRatingProtocol.h"

#include "VestrelCore/Networking/RequestBuilding.h"

namespace hvk {

VeslApiInAppRating::VeslApiInAppRating(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<ContractResponse, Error> VeslApiInAppRating::getContract() const {
    return currentVersionRequest<ContractResponse>([](const URL& base) {
        return makeRequest(base, URLRequestMethod::get, "contract",
                           URLRequestCachePolicy::returnCacheDataElseLoad);
    });
}

} // namespace hvk
