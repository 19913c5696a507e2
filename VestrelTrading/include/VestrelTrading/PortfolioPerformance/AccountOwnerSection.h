#pragma once
// `AccountOwnerSection`: an expandable group titled with the owner's name that holds one
// `PortfolioSection` per portfolio of the owner's accounts.
#include "VestrelTrading/PortfolioPerformance/AccountOwnerSectionViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct AccountOwnerSection {
    /// Makes the group's view model once for the group's identity.
    StateObjectFactory<AccountOwnerSectionViewModel> makeViewModel;

    bool operator==(const AccountOwnerSection&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
