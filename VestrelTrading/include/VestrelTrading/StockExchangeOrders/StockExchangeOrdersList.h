#pragma once
// `StockExchangeOrdersList`: the customer's stock-exchange orders by month of creation, newest
// first, each row opening the order's details; an empty state without orders. Loads 0.3 seconds
// after each time it shows. `StockExchangeOrderListItem`: one order's row; it opens the order's
// details with a details view model of its own. Both need the `AppCore` and `NavigationModel` environment
// objects.
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersListViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace hvk {

struct StockExchangeOrderListItem {
    std::shared_ptr<const StockExchangeOrder> order;
    /// Makes the details view model of the order when the row opens it, so a long list builds
    /// none up front.
    std::function<std::shared_ptr<StockExchangeOrderDetailsViewModel>()> makeViewModel;

    /// The same row while its order is the same value: a new load makes new ones.
    bool operator==(const StockExchangeOrderListItem& other) const { return order == other.order; }
    AnyView body(ViewContext& cx) const;
};

struct StockExchangeOrdersList {
    /// Absent: a view model of its own over the trading client.
    StateObjectFactory<StockExchangeOrdersListViewModel> makeViewModel = nullptr;

    static constexpr std::string_view identifier = "stock_exchange_orders";

    bool operator==(const StockExchangeOrdersList&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
