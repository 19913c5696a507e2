#pragma once
// `SecurityDetailsView`: one security the search found: its name and price, its reference data and
// sustainability rating, its key-information document and stock-market page, the notices why it
// cannot be bought, and the buy button. Pushed by the search; needs the `AppCore` and
// `NavigationModel` environment objects.
#include "VestrelTrading/SecurityDetails/SecurityDetailsViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct SecurityDetailsView {
    /// Called once, when the screen first shows: `[result] { return
    /// std::make_shared<SecurityDetailsViewModel>(result); }`.
    StateObjectFactory<SecurityDetailsViewModel> makeViewModel;
    /// Header spacing.
    double spacing = 8;

    /// The screen's accessibility identifier.
    static constexpr std::string_view identifier = "security_details";

    bool operator==(const SecurityDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
