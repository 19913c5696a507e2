#pragma once
// `AccountsResponseProtocol`: how every feature sees the accounts answer of the contract without
// depending on the accounts feature, which makes the one concrete answer.
#include "VestrelCore/Models/AccountProtocol.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {

class AccountsResponseProtocol {
public:
    virtual ~AccountsResponseProtocol() = default;

    virtual std::string mainAccountOwner() const = 0;
    virtual std::string mainAccountOwnerId() const = 0;
    /// The accounts in the answer's order.
    virtual std::vector<std::shared_ptr<const AccountProtocol>> accounts() const = 0;
};

} // namespace hvk
