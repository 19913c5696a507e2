#pragma once
// The small views of the slider: `AccountView` (an account's card, which opens its details),
// `EditAccountsButton` (the last page, which opens the editor and refreshes the slider once the
// editor has closed) and `EditLeftToSpendListItem` (the editor's row of the left-to-spend card).
// The card and the button need the `NavigationModel` environment object, the button `AppCore` too.
#include "VestrelAccounts/Models/Account.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct AccountView {
    static constexpr double accountItemBottomPadding = 42;

    Account account;
    bool hasMultipleAccountOwners = false;

    AnyView body(ViewContext& cx) const;
};

struct EditAccountsButton {
    static constexpr double buttonSize = 75;
    static constexpr const char* editRoute = "//accounts/edit";

    std::string contractId;
    std::function<void()> updateAccountSlider;
    double cornerRadius = 4;

    AnyView body(ViewContext& cx) const;
};

struct EditLeftToSpendListItem {
    AnyView body() const;
};

} // namespace hvk
