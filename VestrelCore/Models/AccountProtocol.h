#pragma once
// `AccountProtocol`: how every feature sees an account without depending on the accounts
// feature, which makes the one concrete account record.
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Portfolio.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AccountProtocol {
public:
    virtual ~AccountProtocol() = default;

    virtual std::string id() const = 0;
    /// None when the back-end sent no balance.
    virtual std::optional<Amount> balance() const = 0;
    virtual std::string groupName() const = 0;
    virtual std::int64_t groupId() const = 0;
    virtual std::optional<std::string> category() const = 0; // chosen by the user
    virtual std::string accountOwnerName() const = 0;
    virtual std::string accountNumber() const = 0;
    virtual std::optional<std::string> iban() const = 0;
    virtual std::optional<std::string> linkedAccountId() const = 0;
    virtual bool canDebitAccountTransfer() const = 0;
    virtual bool canCreditAccountTransfer() const = 0;
    virtual bool canDebitPayment() const = 0;
    virtual bool stockExchangeAllowed() const = 0;
    virtual bool isCustody() const = 0;
    virtual bool isCustodyAccount() const = 0;
    virtual bool isRetirementCustody() const = 0;
    virtual std::string accountOwnerId() const = 0;
    /// The asset name of the 48 by 48 point picture chosen by the kind of the account's group.
    virtual std::string illustration() const = 0;
    /// The asset name of the 30 point icon chosen the same way.
    virtual std::string icon() const = 0;
    virtual AccountType type() const = 0;
    virtual std::string typeVoiceOverText() const = 0;
    virtual std::string numberVoiceOverText() const = 0;
    /// The category, or the group name when there is none.
    virtual std::string displayCategory() const = 0;
    virtual bool useEBills() const = 0;
    virtual bool viewSalaryBooking() const = 0;
    virtual bool isSavingsGroup() const = 0;
    virtual bool eligibleForPaymentApproval() const = 0;
    virtual std::optional<Portfolio> portfolio() const = 0;
    virtual bool isPillar3aAccount() const = 0;
    virtual bool isTimeDeposit() const = 0;

    /// A copy of this account carrying `portfolio` (none removes it).
    virtual std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>& portfolio) const = 0;
};

} // namespace hvk
