#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"

#include "reactive/Sources.h"
#include "json/CodingKeys.h"

#include <string>

namespace hvk {

namespace offline_profile {

// A terms code may have answers of its own ("contract_terms_CRYPTO_response"); the others share one.
std::string termsFile(std::string_view base, ContractTermsCode code) {
    std::string own = std::string(base) + "_" + std::string(json::rawValue(code)) + "_response";
    if (detail::mockFileURL(Bundle::main(), own))
        return own;
    return std::string(base) + "_response";
}

} // namespace offline_profile

AnyPublisher<ContractResponse, Error> VeslOfflineMocksProfile::getContract() const {
    return mockPublisher<ContractResponse>(Bundle::main(), "contract_response");
}

AnyPublisher<CustomersResponse, Error> VeslOfflineMocksProfile::getCustomers() const {
    return mockPublisher<CustomersResponse>(Bundle::main(), "customers_response");
}

AnyPublisher<ContractTermsResponse, Error>
VeslOfflineMocksProfile::getContractTerms(ContractTermsCode code) const {
    return mockPublisher<ContractTermsResponse>(Bundle::main(),
                                                offline_profile::termsFile("contract_terms", code));
}

AnyPublisher<ContractTermsAcceptanceResponse, Error>
VeslOfflineMocksProfile::getContractTermsAcceptance(ContractTermsCode code) const {
    return mockPublisher<ContractTermsAcceptanceResponse>(
        Bundle::main(), offline_profile::termsFile("contract_term_acceptance", code));
}

AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
VeslOfflineMocksProfile::acceptContractTerms(ContractTermsCode) const {
    return mockPublisher<ContractTermsAcceptanceDateResponse>(Bundle::main(),
                                                              "contract_term_acceptance_date_response");
}

AnyPublisher<DefaultAccountsResponse, Error> VeslOfflineMocksProfile::getDefaultAccounts() const {
    return mockPublisher<DefaultAccountsResponse>(Bundle::main(), "get_default_accounts_response");
}

AnyPublisher<Void, Error> VeslOfflineMocksProfile::setDefaultAccount(PaymentType, const std::string&) const {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<std::string, Error> VeslOfflineMocksProfile::getContractOwnerName() const {
    return Just(std::string(sampleOwnerName)).setFailureType<Error>();
}

} // namespace hvk
