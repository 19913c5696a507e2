#pragma once
// The one fake of the profile calls the card screens make: the contract answers at once with
// the value the test set, or fails with the error set; every other call fails.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "reactive/Sources.h"

#include <optional>

namespace hvk::cardstest {

struct FakeProfileApi final : VeslApiProfileProtocol {
    ContractResponse contract;
    std::optional<Error> contractFailure;
    mutable int contractCalls = 0;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<ContractResponse, Error> getContract() const override {
        ++contractCalls;
        if (contractFailure)
            return Fail<ContractResponse>(*contractFailure);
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
    AnyPublisher<std::string, Error> getContractOwnerName() const override { return unused<std::string>(); }

private:
    template <class T> static AnyPublisher<T, Error> unused() { return Fail<T>(Error(APIError::general())); }
};

} // namespace hvk::cardstest
