#pragma once
// The profile calls on the REST client, relative to the current-version base.
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"

namespace hvk {

struct VeslApiProfile : virtual VeslApi, VeslApiProfileProtocol {
    /// Shares the session, cache and delegate of `api`.
    explicit VeslApiProfile(const VeslApi& api = VeslApi::shared())
        : VeslApi(api) {}
    VeslApiProfile(const VeslApiProfile&) = default;
    /// Made and shared, never assigned: through the virtual base an assignment could move it twice.
    VeslApiProfile& operator=(const VeslApiProfile&) = delete;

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
};

} // namespace hvk
