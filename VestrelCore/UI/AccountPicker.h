#pragma once
// `AccountPicker`: the list the user chooses one of their accounts from, given already grouped
// by the calling screen: one section per group headed by the owner's name, a checkmark on the
// chosen account, one account dimmed and not choosable. A tap writes the caller's binding; the
// picker neither closes nor navigates. Accounts are compared by `id`, never by identity.
#include "VestrelCore/Models/AccountProtocol.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <vector>

namespace hvk {

struct AccountPicker {
    using Account = std::shared_ptr<const AccountProtocol>;

    std::vector<std::vector<Account>> groupedAccounts;
    /// Null: no account chosen.
    Binding<Account> selectedAccount;
    /// The initial value of the picker's own record of the last choice; nothing reads it.
    Account currentlySelectedAccount;
    /// Null: every account can be chosen.
    Account disabledAccount;
    bool isSelectingDefaultDebitAccount = false;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
