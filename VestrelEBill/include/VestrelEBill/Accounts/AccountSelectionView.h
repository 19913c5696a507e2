#pragma once
// `AccountSelectionView`: the accounts that can pay e-bills, grouped by owner, one switch row
// each, with the warning about savings accounts. From the e-bill settings (menu mode) it is
// pushed with its back button; from the e-bill flow (flow mode) it has no back button and a
// continue button to the portal, enabled while some account has e-bills on. Each appearance loads
// the accounts again. Reads the shared `EBillViewModel` and the `NavigationModel` from the
// environment. `AccountMenuItem`: the settings row that pushes it in menu mode.
#include "VestrelEBill/Settings/EBillScreenLoaders.h"
#include "ui/View.h"

#include <functional>
#include <string_view>

namespace hvk {

class URL;

struct AccountSelectionView {
    /// Menu mode (true) or flow mode (false).
    bool showAccountsMenuItem = false;
    /// The rows' requests.
    EBillScreenLoaders loaders;

    static constexpr std::string_view identifier = "ebill_account_selection";

    bool operator==(const AccountSelectionView& other) const {
        return showAccountsMenuItem == other.showAccountsMenuItem;
    }
    AnyView body(ViewContext& cx) const;
};

struct AccountMenuItem {
    /// The view of a route with its data; the app asks `AppCore`.
    std::function<AnyView(const URL&, bool)> routeView;

    static constexpr std::string_view identifier = "ebill_accounts_menu_row";

    /// The row as the app shows it.
    static AccountMenuItem live();

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
