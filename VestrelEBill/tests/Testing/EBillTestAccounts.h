#pragma once
// Accounts of the e-bill tests: an id, whether it can pay (and so take e-bills) and whether
// e-bills are active on it.
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelEBill/Api/VeslApiEBill.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::testing_ebill {

struct EBillTestAccount {
    std::string id;
    bool canDebitPayment = true;
    bool useEBills = false;
};

/// The accounts, in order, as `AccountProtocol` values.
inline std::vector<std::shared_ptr<const AccountProtocol>>
ebillAccounts(const std::vector<EBillTestAccount>& list) {
    std::vector<std::shared_ptr<const AccountProtocol>> plain;
    // The offline customer's view of the accounts sets each e-bill flag as given.
    EBillOfflineCustomer flags(EBillOfflineCustomer::Start::notRegistered);
    for (const auto& account : list) {
        fixtures::FakeAccountTraits traits;
        traits.canDebitPayment = account.canDebitPayment;
        plain.push_back(fixtures::FakeAccount::make(account.id, "Anna Demo", "Private account", std::nullopt,
                                                    Amount(Decimal(0), "CHF"), std::nullopt, traits));
        flags.setAccountActive(account.id, account.useEBills);
    }
    return flags.applyTo(plain);
}

} // namespace hvk::testing_ebill
