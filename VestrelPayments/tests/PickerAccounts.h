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

/// The core's fake account with a balance of 100 in the currency of choice.
struct PickerAccount {
    using Options = PickerAccountOptions;

    static std::shared_ptr<const AccountProtocol> make(std::string id, Options options = {}) {
        return fixtures::FakeAccount::make(std::move(id), "Anna Muster", std::move(options.name),
                                           std::move(options.iban), Amount(Decimal(100), options.currency),
                                           std::nullopt,
                                           {.canDebitAccountTransfer = options.canDebitAccountTransfer,
                                            .canDebitPayment = options.canDebitPayment,
                                            .isPillar3aAccount = options.isPillar3a});
    }
    /// No balance, so no currency either.
    static std::shared_ptr<const AccountProtocol> withoutBalance(std::string id) {
        return fixtures::FakeAccount::make(std::move(id), "Anna Muster", "Private account", std::nullopt,
                                           std::nullopt);
    }
};

} // namespace hvk::paymentstest
