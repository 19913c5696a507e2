#pragma once
// The one fake of the profile calls the e-bill feature makes: the contract, the e-bill terms
// document, whether the terms must be accepted, and their acceptance, each through a replaceable
// function (by default at once: a contract with e-bills, a short terms document, no acceptance
// required, accepted). Every other call fails.
#include "Testing/FakeEBillApi.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"

#include <functional>
#include <string>
#include <vector>

namespace hvk::testing_ebill {

inline ContractResponse ebillContract(bool paynetEnabled, std::string id = "C-1") {
    ContractResponse contract;
    contract.contractIdentification = std::move(id);
    contract.profileParameters.paynetEnabled = paynetEnabled;
    return contract;
}

struct FakeEBillProfileApi final : profiletest::UnusedProfileApi {
    mutable std::vector<std::string> calls;

    std::function<AnyPublisher<ContractResponse, Error>()> contract = [] {
        return answerNow(ebillContract(true));
    };
    std::function<AnyPublisher<ContractTermsResponse, Error>()> termsDocument = [] {
        return answerNow(ContractTermsResponse{"<p>eBill terms</p>", 3});
    };
    std::function<AnyPublisher<ContractTermsAcceptanceResponse, Error>()> termsAcceptance = [] {
        return answerNow(ContractTermsAcceptanceResponse{std::nullopt, false});
    };
    std::function<AnyPublisher<ContractTermsAcceptanceDateResponse, Error>()> acceptTerms = [] {
        return answerNow(ContractTermsAcceptanceDateResponse{Date::now()});
    };

    std::size_t count(const std::string& call) const {
        std::size_t n = 0;
        for (const auto& made : calls)
            n += made == call ? 1 : 0;
        return n;
    }

    AnyPublisher<ContractResponse, Error> getContract() const override {
        calls.push_back("contract");
        return contract();
    }
    AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode code) const override {
        calls.push_back(code == ContractTermsCode::eBill ? "document E_BILL" : "document other");
        return termsDocument();
    }
    AnyPublisher<ContractTermsAcceptanceResponse, Error>
    getContractTermsAcceptance(ContractTermsCode code) const override {
        calls.push_back(code == ContractTermsCode::eBill ? "terms E_BILL" : "terms other");
        return termsAcceptance();
    }
    AnyPublisher<ContractTermsAcceptanceDateResponse, Error>
    acceptContractTerms(ContractTermsCode code) const override {
        calls.push_back(code == ContractTermsCode::eBill ? "accept E_BILL" : "accept other");
        return acceptTerms();
    }
};

} // namespace hvk::testing_ebill
