#pragma once
// `AccountToggleItem`: one account of the e-bill account selection: its picture, name and IBAN,
// and the switch of its e-bill delivery (a spinner while the change is sent, a retry after it
// failed). The row's view model is made once, when the row first shows, and kept while the row
// keeps its identity (the account id).
#include "VestrelEBill/Accounts/AccountToggleViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct AccountToggleItem {
    StateObjectFactory<AccountToggleViewModel> makeViewModel;

    bool operator==(const AccountToggleItem&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
