#pragma once
// `AssetsAccountItem`: the financial overview's row of one account: illustration, name, balance,
// IBAN or account number and, for an account with a debit card, a card line.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Models/Amount.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

struct AssetsAccountItem {
    Account account;
    bool hasDebitCard = false;
    /// Shown when the account has no balance.
    Amount emptyAmount;
    /// True leaves out the illustration; absent counts as false.
    std::optional<bool> hideIcon;

    AnyView body() const;
};

} // namespace hvk
