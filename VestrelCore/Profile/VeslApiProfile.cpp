/*
 * Each call here is a small closure that receives the base URL and builds its request from it,
 * while the inherited request helpers supply that base, send the request and decode the answer.
 * The owner's name has no request of its own: it is put together from the contract and customers
 * calls.
 */
#include "VestrelCore/Profile/VeslApiProfile.h"

#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "dispatch/MainQueue.h"
#include "json/CodingKeys.h"

#include <tuple>

namespace hvk {

namespace {
// The code's raw value is the path segment, so eBill gives "contract/terms-and-conditions/E_BILL";
// the acceptance calls append "/acceptance" to it.
std::string termsPath(ContractTermsCode code) {
    return "contract/terms-and-conditions/" + std::string(json::rawValue(code));
}
auto getRequest(std::string path,
                URLRequestCachePolicy policy = URLRequestCachePolicy::useProtocolCachePolicy) {
    // The closure owns its path, so it can still build the request after the calling method has
    // returned.
    return [path = std::move(path), policy](const URL& base) {
        return makeRequest(base, URLRequestMethod::get, path, policy);
    };
}
} // namespace

AnyPublisher<ContractResponse, Error> VeslApiProfile::getContract() const {
    return currentVersionRequest<ContractResponse>(getRequest("contract"));
}

AnyPublisher<CustomersResponse, Error> VeslApiProfile::getCustomers() const {
    return currentVersionRequest<CustomersResponse>(getRequest("customers"));
}

AnyPublisher<ContractTermsResponse, Error> VeslApiProfile::getContractTerms(ContractTermsCode code) const {
    return currentVersionRequest<ContractTermsResponse>(getRequest(termsPath(code)));
}

AnyPublisher<ContractTermsAcceptanceResponse, Error>
VeslApiProfile::getContractTermsAcceptance(ContractTermsCode code) const {
    return currentVersionRequest<ContractTermsAcceptanceResponse>(
        getRequest(termsPath(code) + "/acceptance"));
}

AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
VeslApiProfile::acceptContractTerms(ContractTermsCode code) const {
    return currentVersionRequest<ContractTermsAcceptanceDateResponse>(
        [path = termsPath(code) + "/acceptance"](const URL& base) {
            return makeRequest(base, URLRequestMethod::put, path);
        });
}

AnyPublisher<DefaultAccountsResponse, Error> VeslApiProfile::getDefaultAccounts() const {
    // Always fetched again: another device may have changed the defaults.
    return currentVersionRequest<DefaultAccountsResponse>(
        getRequest("contract/default-accounts", URLRequestCachePolicy::reloadIgnoringLocalCacheData));
}

AnyPublisher<Void, Error> VeslApiProfile::setDefaultAccount(PaymentType paymentType,
                                                            const std::string& accountId) const {
    // The account id is captured by value because the caller's string may be gone when the request
    // is built. It travels in the query, and the request has no body.
    return currentVersionVoidRequest(
        [path = "contract/default-accounts/" + std::string(json::rawValue(paymentType)),
         accountId](const URL& base) {
            return addingQueryParameters(makeRequest(base, URLRequestMethod::patch, path),
                                         QueryParameters{{"accountId", accountId}});
        });
}

AnyPublisher<std::string, Error> VeslApiProfile::getContractOwnerName() const {
    // zip waits for one answer from each call and fails as soon as either fails, so a name is
    // never built from half the data. receiveOn stands before map, which puts the name rule itself
    // on the main queue too.
    return getContract()
        .zip(getCustomers())
        .receiveOn(MainQueue::scheduler())
        .map([](const std::tuple<ContractResponse, CustomersResponse>& pair) {
            return contractOwnerName(std::get<0>(pair), std::get<1>(pair));
        });
}

} // namespace hvk
