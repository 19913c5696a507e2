#pragma once
// `EBillDeregisterMenuItem`: the destructive row of the e-bill settings. A tap asks for
// confirmation in an action sheet; confirming starts the deregistration of its view model.
// `EBillDeregistrationSuccessBanner`: the notice after a deregistration, bound to the shared
// e-bill view model's success flag; leaving the screen clears the flag.
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItemViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct EBillDeregisterMenuItem {
    /// Called once, when the row first shows.
    StateObjectFactory<EBillDeregisterMenuItemViewModel> makeViewModel;

    static constexpr std::string_view identifier = "ebill_deregister_row";

    bool operator==(const EBillDeregisterMenuItem&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// Reads the shared `EBillViewModel` from the environment.
struct EBillDeregistrationSuccessBanner {
    static constexpr std::string_view identifier = "ebill_deregistration_success_banner";

    bool operator==(const EBillDeregistrationSuccessBanner&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
