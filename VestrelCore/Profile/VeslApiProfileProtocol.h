#pragma once
// The back-end calls about the logged-in contract and its customers: the contract profile, the
// customers, the owner's display name, the terms per product area and the default debit accounts.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Profile/ContractTerms.h"
#include "VestrelCore/Profile/CustomersResponse.h"
#include "VestrelCore/Profile/DefaultAccountsResponse.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <memory>
#include <string>

namespace hvk {

struct VeslApiProfileProtocol : virtual VeslApiBaseProtocol {
    /// GET "contract".
    virtual AnyPublisher<ContractResponse, Error> getContract() const = 0;
    /// GET "customers".
    virtual AnyPublisher<CustomersResponse, Error> getCustomers() const = 0;
    /// GET "contract/terms-and-conditions/<code>".
    virtual AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode code) const = 0;
    /// GET "contract/terms-and-conditions/<code>/acceptance".
    virtual AnyPublisher<ContractTermsAcceptanceResponse, Error>
    getContractTermsAcceptance(ContractTermsCode code) const = 0;
    /// PUT "contract/terms-and-conditions/<code>/acceptance", no body.
    virtual AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
    acceptContractTerms(ContractTermsCode code) const = 0;
    /// GET "contract/default-accounts", never answered from the local cache.
    virtual AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const = 0;
    /// PATCH "contract/default-accounts/<payment type>?accountId=<id>", no body.
    virtual AnyPublisher<Void, Error> setDefaultAccount(PaymentType paymentType,
                                                        const std::string& accountId) const = 0;
    /// The owner's display name from the contract and its customers, delivered on the main queue.
    virtual AnyPublisher<std::string, Error> getContractOwnerName() const = 0;
};

/// The name of the customer whose id is the contract's owner id: first name and last name of the
/// domicile address (separated by one blank), else the full name, else the contract's owner.
std::string contractOwnerName(const ContractResponse& contract, const CustomersResponse& customers);

/// The process-wide profile API, resolved from the shared container on first use.
std::shared_ptr<VeslApiProfileProtocol> profileApi();

} // namespace hvk
