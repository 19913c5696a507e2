#pragma once
// `MultiAccountSettingsItem`: one row of the linked accounts: the account and, unless it is the
// card's main account, the switch that links or unlinks it.
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsItemViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct MultiAccountSettingsItem {
    /// Makes the row's view model once for the row's identity.
    std::function<std::shared_ptr<MultiAccountSettingsItemViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
