#pragma once
// Accounts of the picker and settings tests: the core's fake account with a balance currency of
// choice and the debit permissions the test needs.
#include "VestrelCore/UI/tests/FakeAccount.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk::paymentstest {

struct PickerAccountOptions {
    std::string currency = "CHF";
    bool canDebitAccountTransfer = true;
    bool canDebitPayment = true;
    std::string name = "Private account";
    bool isPillar3a = false;
    std::optional<std::string> iban;
};

class PickerAccount final : public AccountProtocol {
public:
    using Options = PickerAccountOptions;
    PickerAccount(std::string id, Options options)
        : base_(std::move(id), "Anna Muster", options.name, std::nullopt,
                Amount(Decimal(100), options.currency))
        , options_(std::move(options)) {}

    static std::shared_ptr<const AccountProtocol> make(std::string id, Options options = {}) {
        return std::make_shared<PickerAccount>(std::move(id), std::move(options));
    }
    /// No balance, so no currency either.
    static std::shared_ptr<const AccountProtocol> withoutBalance(std::string id) {
        return std::make_shared<fixtures::FakeAccount>(std::move(id), "Anna Muster", "Private account",
                                                       std::nullopt, std::nullopt);
    }

    std::string id() const override { return base_.id(); }
    std::optional<Amount> balance() const override { return base_.balance(); }
    std::string groupName() const override { return base_.groupName(); }
    std::int64_t groupId() const override { return base_.groupId(); }
    std::optional<std::string> category() const override { return base_.category(); }
    std::string accountOwnerName() const override { return base_.accountOwnerName(); }
    std::string accountNumber() const override { return base_.accountNumber(); }
    std::optional<std::string> iban() const override { return options_.iban ? options_.iban : base_.iban(); }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return options_.canDebitAccountTransfer; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return options_.canDebitPayment; }
    bool stockExchangeAllowed() const override { return false; }
    bool isCustody() const override { return false; }
    bool isCustodyAccount() const override { return false; }
    bool isRetirementCustody() const override { return false; }
    std::string accountOwnerId() const override { return base_.accountOwnerId(); }
    std::string illustration() const override { return base_.illustration(); }
    std::string icon() const override { return base_.icon(); }
    AccountType type() const override { return AccountType::account; }
    std::string typeVoiceOverText() const override { return base_.typeVoiceOverText(); }
    std::string numberVoiceOverText() const override { return base_.numberVoiceOverText(); }
    std::string displayCategory() const override { return base_.displayCategory(); }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return options_.isPillar3a; }
    bool isTimeDeposit() const override { return false; }
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<PickerAccount>(*this);
    }

private:
    fixtures::FakeAccount base_;
    Options options_;
};

} // namespace hvk::paymentstest
