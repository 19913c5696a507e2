#pragma once
// `AssetsView`: the financial overview: the customer's accounts in one section per account
// owner, each row leading to the account details (or, for a time deposit, its details), with a
// loading state and an error screen with a retry.
#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct AssetsView {
    /// The other-banks section starts expanded and shown.
    bool otherMultiBankingSectionExpanded = true;
    bool hideOtherMultiBankingSection = false;
    /// Makes the view model on first display; absent: one on the app's accounts client.
    StateObjectFactory<AssetsViewModel> makeViewModel = nullptr;

    bool operator==(const AssetsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
