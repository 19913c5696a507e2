#pragma once
// The one fake of the profile calls in the module's tests: the contract answers at once with the
// value set here; every other call fails.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "reactive/Sources.h"

#include <string>

namespace hvk::appsettingstest {

struct FakeAppSettingsProfileApi final : profiletest::UnusedProfileApi {
    ContractResponse contract;
    mutable int contractCalls = 0;

    AnyPublisher<ContractResponse, Error> getContract() const override {
        ++contractCalls;
        return Just(contract).setFailureType<Error>();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override {
        return Just(std::string("Anna Muster")).setFailureType<Error>();
    }
};

} // namespace hvk::appsettingstest
