#pragma once
// `CustodyAccountPickerView`: the screen on which the customer chooses the custody account of a
// stock-exchange order. Sell: a chosen account opens its account details (with exactly one account,
// at once). Buy: a chosen account opens the order wizard ("//trading/buyOrder") with the position
// data of that account and the security, and a binding the wizard may set to false to go back.
// `AccountPickerOwnerSection`: one owner's accounts as a collapsible list row, also used by the
// trading overview.
#include "VestrelTrading/CustodyAccountPicker/CustodyAccountPickerViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace hvk {

struct CustodyAccountPickerView {
    /// Called once for the screen's identity; the route handler hands over a model it made already.
    StateObjectFactory<CustodyAccountPickerViewModel> makeViewModel;

    static constexpr std::string_view identifier = "custody_account_picker";

    bool operator==(const CustodyAccountPickerView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

struct AccountPickerOwnerSection {
    std::shared_ptr<AccountPickerOwnerSectionViewModel> viewModel;

    /// Each account's row is "custody_account_row_" followed by the account's id.
    static constexpr std::string_view rowIdentifierPrefix = "custody_account_row_";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
