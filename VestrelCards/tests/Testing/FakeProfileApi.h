#pragma once
// The one fake of the profile calls the card screens make: the contract answers at once with
// the value the test set, or fails with the error set; every other call fails.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "reactive/Sources.h"

#include <optional>

namespace hvk::cardstest {

struct FakeProfileApi final : profiletest::UnusedProfileApi {
    ContractResponse contract;
    std::optional<Error> contractFailure;
    mutable int contractCalls = 0;

    AnyPublisher<ContractResponse, Error> getContract() const override {
        ++contractCalls;
        if (contractFailure)
            return Fail<ContractResponse>(*contractFailure);
        return Just(contract).setFailureType<Error>();
    }
};

} // namespace hvk::cardstest
