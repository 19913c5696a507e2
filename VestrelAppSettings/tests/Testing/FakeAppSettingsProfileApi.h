#pragma once
// The one fake of the profile calls in the module's tests: the contract answers at once with the
// value set here; every other call fails.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "reactive/Sources.h"

#include <string>

namespace hvk::appsettingstest {

struct FakeAppSettingsProfileApi final : VeslApiProfileProtocol {
    ContractResponse contract;
    mutable int contractCalls = 0;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<ContractResponse, Error> getContract() const override {
        ++contractCalls;
        return Just(contract).setFailureType<Error>();
    }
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
        return unused<DefaultAccountsResponse>();
    }
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType, const std::string&) const override {
        return unused<Void>();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override {
        return Just(std::string("Anna Muster")).setFailureType<Error>();
    }

private:
    template <class T> static AnyPublisher<T, Error> unused() { return Fail<T>(Error(APIError::general())); }
};

} // namespace hvk::appsettingstest
