#pragma once
// The profile calls answered from the core module's answer files; nothing is sent. A terms code
// with files of its own ("contract_terms_CRYPTO_response", "contract_term_acceptance_CRYPTO_response")
// is answered from them, every other code from the shared ones. Terms accepted in this run are no
// longer required: the acceptance check then answers "not required" with the acceptance's date.
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"

#include <string_view>

namespace hvk {

struct VeslOfflineMocksProfile : virtual VeslOfflineMocks, VeslApiProfileProtocol {
    using VeslOfflineMocks::VeslOfflineMocks;

    /// The owner name the offline owner-name call answers.
    static constexpr std::string_view sampleOwnerName = "Regula Brunner-Zwahlen";

    AnyPublisher<ContractResponse, Error> getContract() const override;
    AnyPublisher<CustomersResponse, Error> getCustomers() const override;
    AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode code) const override;
    AnyPublisher<ContractTermsAcceptanceResponse, Error>
    getContractTermsAcceptance(ContractTermsCode code) const override;
    AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
    acceptContractTerms(ContractTermsCode code) const override;
    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override;
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType paymentType,
                                                const std::string& accountId) const override;
    AnyPublisher<std::string, Error> getContractOwnerName() const override;

    /// Forgets the terms accepted in this run (tests start from the demo's files).
    static void forgetAcceptedTerms();
    /// Records the terms of `code` as accepted on `acceptedOn` for this run, as a demo customer's
    /// earlier acceptance (a feature whose demo state starts past its terms).
    static void rememberAcceptedTerms(ContractTermsCode code, Date acceptedOn);
};

} // namespace hvk
