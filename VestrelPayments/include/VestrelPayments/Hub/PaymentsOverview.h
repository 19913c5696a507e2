#pragma once
// The payments hub: tiles that start a payment (scan a bill, new payment, scanner pairing when
// available, account transfer) above the entries that lead to the e-bills, the pending payments,
// the standing orders, the cancelled payments and, for customers with an approval account, the
// payments to authorise. Its loads only decide which entries appear.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

struct PaymentsOverview {
    using ContractProvider = Provider<Void, ContractResponse>;
    using EBillIdProvider = Provider<Void, std::string>;
    /// Input: the reload flag of the accounts call.
    using AccountsProvider = Provider<bool, std::vector<std::shared_ptr<const AccountProtocol>>>;

    /// Each called once, when the screen is first built.
    std::function<std::shared_ptr<ContractProvider>()> makeContractProvider;
    std::function<std::shared_ptr<EBillIdProvider>()> makeEBillIdProvider;
    std::function<std::shared_ptr<AccountsProvider>()> makeAccountsProvider;

    /// The contract call of the container's profile client, "//ebill/id" and "//accounts/data".
    static PaymentsOverview standard();

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
