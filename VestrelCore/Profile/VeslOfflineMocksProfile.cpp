#include "VestrelCore/Profile/VeslOfflineMocksProfile.h"

#include "reactive/Sources.h"

namespace hvk {

AnyPublisher<ContractResponse, Error> VeslOfflineMocksProfile::getContract() const {
    return mockPublisher<ContractResponse>(Bundle::main(), "contract_response");
}

AnyPublisher<CustomersResponse, Error> VeslOfflineMocksProfile::getCustomers() const {
    return mockPublisher<CustomersResponse>(Bundle::main(), "customers_response");
}

AnyPublisher<ContractTermsResponse, Error>
VeslOfflineMocksProfile::getContractTerms(ContractTermsCode) const {
    return mockPublisher<ContractTermsResponse>(Bundle::main(), "contract_terms_response");
}

AnyPublisher<ContractTermsAcceptanceResponse, Error>
VeslOfflineMocksProfile::getContractTermsAcceptance(ContractTermsCode) const {
    return mockPublisher<ContractTermsAcceptanceResponse>(Bundle::main(),
                                                          "contract_term_acceptance_response");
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
