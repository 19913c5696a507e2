#pragma once
// `StockExchangeOrderDetailsView`: the screen of one stock-exchange order: the banners of its
// cancellation, its information, security, order, accounts and profile, the cancel row with its
// confirmation and the notice that the order can no longer be cancelled. Loads the accounts and
// the security each time it shows. Needs the `AppCore` and `NavigationModel` environment objects.
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct StockExchangeOrderDetailsView {
    /// Called once, when the screen first shows; the model is usually the row's or the route's.
    StateObjectFactory<StockExchangeOrderDetailsViewModel> makeViewModel;

    static constexpr std::string_view identifier = "stock_exchange_order_details";

    bool operator==(const StockExchangeOrderDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
