#pragma once
// `PositionDetailsView`: the screen of one custody position: the crypto terms' error banner, the
// position's key facts, the holding with its bookings, the position's charts, the security's
// reference data, and the trading restrictions with the buy and sell tiles. Needs `AppCore` and
// `NavigationModel` environment objects.
#include "VestrelAccounts/Custody/PositionDetailsViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct PositionDetailsView {
    StateObjectFactory<PositionDetailsViewModel> makeViewModel;

    /// The pushed order wizard carries this identifier followed by its route's last component
    /// ("buyOrder", "sellOrder").
    static constexpr std::string_view orderDestinationIdentifierPrefix = "position_details_order_";

    bool operator==(const PositionDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
