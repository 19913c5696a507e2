#pragma once
// `StockExchangeOrdersListViewModel`: the customer's stock-exchange orders as the orders screen
// lists them: the whole list on each load, kept until a later load succeeds, and its sections by
// month of creation, newest first, each row with the details view model of its order.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

class StockExchangeOrdersListViewModel : public ObservableObject {
public:
    using OrdersProvider = Provider<Void, StockExchangeOrdersResponse>;

    /// Where the list comes from: the trading client on the main queue unless given; the details
    /// services are handed to every row's view model.
    struct Services {
        std::function<AnyPublisher<StockExchangeOrdersResponse, Error>()> orders;
        StockExchangeOrderDetailsViewModel::Services details;
        SchedulerPtr scheduler;
    };

    /// One month of orders: its first order names and heads it; rows newest first.
    struct Section {
        std::string id;
        std::string title;
        std::vector<std::shared_ptr<const StockExchangeOrder>> rows;
    };

    /// Loads nothing; the screen loads each time it shows.
    explicit StockExchangeOrdersListViewModel(Services services = {});
    ~StockExchangeOrdersListViewModel() override;

    const std::shared_ptr<OrdersProvider> stockExchangeOrdersProvider;
    Published<std::vector<StockExchangeOrder>> stockExchangeOrders{this, {}};
    Published<bool> isLoading{this, false};

    /// No orders, no load running and no error.
    bool showsEmptyState() const;
    /// The orders by month of creation, newest month first, the undated ones last; made again
    /// each time the orders change.
    const std::vector<Section>& sections() const noexcept { return sections_; }
    /// How long after the screen shows the list loads.
    static constexpr Scheduler::Duration reloadDelay = std::chrono::milliseconds(300);
    const SchedulerPtr& scheduler() const noexcept { return scheduler_; }

    /// The sections of `orders`; titles against the year of `now`.
    static std::vector<Section> makeSections(const std::vector<StockExchangeOrder>& orders,
                                             Date now = Date::now());
    /// A new details view model for an order a row opens.
    std::shared_ptr<StockExchangeOrderDetailsViewModel>
    detailsViewModel(const StockExchangeOrder& order) const;

private:
    StockExchangeOrdersListViewModel(Services services, int);
    void bindLoadingState();
    void bindOrders();

    StockExchangeOrderDetailsViewModel::Services detailsServices_;
    SchedulerPtr scheduler_;
    std::vector<Section> sections_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
