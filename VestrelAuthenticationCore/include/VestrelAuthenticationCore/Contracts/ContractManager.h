#pragma once
// The source of the device's contracts; the authenticator implements it.
#include "VestrelAuthenticationCore/Contracts/Contract.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <string>
#include <vector>

namespace hvk {

class ContractManager {
public:
    virtual ~ContractManager() = default;

    /// Throws when there is no current contract.
    virtual Contract currentContract() = 0;
    /// The current contract's `deviceId`; throws like `currentContract()`.
    virtual std::string currentDeviceId() { return currentContract().deviceId; }
    /// The device's contracts other than the current one; never throws.
    virtual std::vector<Contract> otherContracts() = 0;
    /// Deletes the contract from the authenticator and removes its stored data and keys.
    virtual AnyPublisher<Void, Error> deleteContract(const std::string& id) = 0;
    /// Brings the stored contracts into line with the authenticator's accounts.
    virtual AnyPublisher<Void, Error> syncContracts() = 0;
};

} // namespace hvk
