#pragma once
// The account transfer that "//payments/zarnTransfer" enters: the credit account's IBAN for the
// recipient part, the account to preselect ("accountId"), whether it repeats ("isStandingOrder",
// only "true" counts) and the amount (0 when missing or no decimal number).
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"

#include <string>

namespace hvk {

class URL;

struct AccountTransferRoute {
    std::string iban;
    PaymentWizardViewModel::AccountTransferEntry entry;
};

AccountTransferRoute accountTransferFromRoute(const URL& url);

} // namespace hvk
