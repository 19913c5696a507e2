/*
 * Answers the account interface from three sources: the constructor's arguments, the traits
 * struct, and constants such as no portfolio, no linked account and no custody. No method changes
 * a field, so an account gives the same answers for its whole life. One argument often feeds
 * several getters: the name is also the group name and both categories, and the owner is also the
 * owner id. The static factory forwards its arguments to the constructor and returns the account
 * as a shared pointer to the const interface.
 */
#pragma once
// An account of the tests and galleries: an id, an owner, a name, an IBAN, a balance (or none), an
// account number, and the permissions and kinds a test varies.
#include "VestrelCore/Models/AccountProtocol.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk::fixtures {

/// What an account allows and is, where a test needs other than an ordinary private account.
struct FakeAccountTraits {
    // The defaults allow debits, credits and payments and leave the special kinds off, so a test
    // sets only the flags it varies. Designated initialisers must follow this declaration order.
    bool canDebitAccountTransfer = true;
    bool canCreditAccountTransfer = true;
    bool canDebitPayment = true;
    bool viewSalaryBooking = false;
    bool isPillar3aAccount = false;
    bool eligibleForPaymentApproval = false;
};

class FakeAccount final : public AccountProtocol {
public:
    // An omitted account number is derived from the id: "a1" gives "number-a1". The initialiser
    // reads the member id_ because the parameter id has been moved from by then. Leaving out the
    // balance means zero CHF; an account without a balance needs an explicit std::nullopt.
    FakeAccount(std::string id, std::string owner, std::string name = "Private account",
                std::optional<std::string> iban = std::nullopt,
                std::optional<Amount> balance = Amount(Decimal(0), "CHF"),
                std::optional<std::string> accountNumber = std::nullopt, FakeAccountTraits traits = {})
        : id_(std::move(id))
        , owner_(std::move(owner))
        , name_(std::move(name))
        , number_(accountNumber ? std::move(*accountNumber) : "number-" + id_)
        , iban_(std::move(iban))
        , balance_(std::move(balance))
        , traits_(traits) {}

    // Repeats the constructor's default arguments, and passes on every argument explicitly, so a
    // default changed in only one of the two places makes the two ways of building an account
    // differ.
    static std::shared_ptr<const AccountProtocol>
    make(std::string id, std::string owner, std::string name = "Private account",
         std::optional<std::string> iban = std::nullopt,
         std::optional<Amount> balance = Amount(Decimal(0), "CHF"),
         std::optional<std::string> accountNumber = std::nullopt, FakeAccountTraits traits = {}) {
        return std::make_shared<FakeAccount>(std::move(id), std::move(owner), std::move(name),
                                             std::move(iban), std::move(balance), std::move(accountNumber),
                                             traits);
    }

    std::string id() const override { return id_; }
    std::optional<Amount> balance() const override { return balance_; }
    std::string groupName() const override { return name_; }
    // Constant while groupName() follows the name, so two fakes with different names still share a
    // group id.
    std::int64_t groupId() const override { return 1; }
    std::optional<std::string> category() const override { return name_; }
    std::string accountOwnerName() const override { return owner_; }
    std::string accountNumber() const override { return number_; }
    std::optional<std::string> iban() const override { return iban_; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return traits_.canDebitAccountTransfer; }
    bool canCreditAccountTransfer() const override { return traits_.canCreditAccountTransfer; }
    bool canDebitPayment() const override { return traits_.canDebitPayment; }
    bool stockExchangeAllowed() const override { return false; }
    bool isCustody() const override { return false; }
    bool isCustodyAccount() const override { return false; }
    bool isRetirementCustody() const override { return false; }
    // The owner's name doubles as the id: fakes given the same owner string belong to the same
    // owner.
    std::string accountOwnerId() const override { return owner_; }
    std::string illustration() const override { return "Illustrations/Assets/AccountPayment/48x48"; }
    std::string icon() const override { return "Icons/Assets/AccountPayment/Outlined-30"; }
    AccountType type() const override { return AccountType::account; }
    std::string typeVoiceOverText() const override { return "account"; }
    std::string numberVoiceOverText() const override { return accountNumber(); }
    std::string displayCategory() const override { return name_; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return traits_.viewSalaryBooking; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return traits_.eligibleForPaymentApproval; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return traits_.isPillar3aAccount; }
    bool isTimeDeposit() const override { return false; }
    // The argument is ignored: the result is a separate copy of this account, and its portfolio()
    // is still std::nullopt.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<FakeAccount>(*this);
    }

private:
    // Members are initialised in declaration order, whatever the initialiser list says. id_ must
    // stay ahead of number_, which may be built from it.
    std::string id_, owner_, name_, number_;
    std::optional<std::string> iban_;
    std::optional<Amount> balance_;
    FakeAccountTraits traits_;
};

} // namespace hvk::fixtures
