#pragma once
// A profile client for tests whose every call is unscripted: it fails (or, for a screen that only
// needs the calls to stay open, never answers). A fake overrides only the calls its test expects;
// one that must not be called at all reports it through `unexpectedCall`.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "reactive/Sources.h"

#include <memory>
#include <string>
#include <string_view>

namespace hvk::profiletest {

enum class UnscriptedCalls { fail, stayOpen };

struct UnusedProfileApi : VeslApiProfileProtocol {
    explicit UnusedProfileApi(UnscriptedCalls unscripted = UnscriptedCalls::fail)
        : unscripted_(unscripted) {}

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<ContractResponse, Error> getContract() const override {
        return unused<ContractResponse>("contract");
    }
    AnyPublisher<CustomersResponse, Error> getCustomers() const override {
        return unused<CustomersResponse>("customers");
    }
    AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode) const override {
        return unused<ContractTermsResponse>("terms document");
    }
    AnyPublisher<ContractTermsAcceptanceResponse, Error>
    getContractTermsAcceptance(ContractTermsCode) const override {
        return unused<ContractTermsAcceptanceResponse>("terms acceptance");
    }
    AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
    acceptContractTerms(ContractTermsCode) const override {
        return unused<ContractTermsAcceptanceDateResponse>("accept terms");
    }
    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override {
        return unused<DefaultAccountsResponse>("default accounts");
    }
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType, const std::string&) const override {
        return unused<Void>("set default account");
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override {
        return unused<std::string>("owner name");
    }

protected:
    /// The error an unscripted call fails with.
    virtual Error unexpectedCall(std::string_view /*call*/) const { return Error(APIError::general()); }

    template <class T> AnyPublisher<T, Error> unused(std::string_view call) const {
        if (unscripted_ == UnscriptedCalls::stayOpen)
            return Empty<T, Error>(false);
        return Fail<T>(unexpectedCall(call));
    }

private:
    UnscriptedCalls unscripted_;
};

} // namespace hvk::profiletest
