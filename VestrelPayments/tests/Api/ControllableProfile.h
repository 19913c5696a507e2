#pragma once
// A profile client whose default-accounts calls answer what the test sends into their subjects,
// recording the changes asked for; every other call fails.
#include "Api/ControllablePayments.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk::paymentstest {

struct ControllableProfile final : VeslApiProfileProtocol {
    mutable PendingCalls<DefaultAccountsResponse> defaultAccounts;
    mutable PendingCalls<Void> changes;
    mutable std::vector<std::pair<PaymentType, std::string>> changeRequests;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<ContractResponse, Error> getContract() const override { return unused<ContractResponse>(); }
    AnyPublisher<CustomersResponse, Error> getCustomers() const override {
        return unused<CustomersResponse>();
    }
    AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode) const override {
        return unused<ContractTermsResponse>();
    }
    AnyPublisher<ContractTermsAcceptanceResponse, Error>
    getContractTermsAcceptance(ContractTermsCode) const override {
        return unused<ContractTermsAcceptanceResponse>();
    }
    AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
    acceptContractTerms(ContractTermsCode) const override {
        return unused<ContractTermsAcceptanceDateResponse>();
    }
    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override {
        return defaultAccounts.next();
    }
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType paymentType,
                                                const std::string& accountId) const override {
        changeRequests.emplace_back(paymentType, accountId);
        return changes.next();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override { return unused<std::string>(); }

    template <class T> static AnyPublisher<T, Error> unused() {
        return Fail<T>(Error(UnexpectedPaymentsCall{"profile"}));
    }
};

} // namespace hvk::paymentstest
