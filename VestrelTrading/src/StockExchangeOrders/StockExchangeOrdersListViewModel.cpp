/*
 * Loads the stock exchange orders and turns them into month sections for a list screen. Each
 * provider output becomes a plain list, is grouped and sorted into sections and is then published,
 * while the provider's loading flag is mirrored alongside. It also makes the details model for a
 * single order, passing on the details services it was given.
 */
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersListViewModel.h"

#include "VestrelCore/Models/DateGroupable.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace orders_list_model {

using ListModel = StockExchangeOrdersListViewModel;

ListModel::Services completedListServices(ListModel::Services services) {
    if (!services.orders)
        services.orders = [] { return TradingModule::api()->stockExchangeOrders(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    // Done after the list's own scheduler is settled, so the details models inherit it, injected
    // or default. Other empty details services stay empty here; the details model fills them in.
    if (!services.details.scheduler)
        services.details.scheduler = services.scheduler;
    return services;
}

// Newest first; undated orders after the dated ones, in their order: a strict weak order.
bool ordersListCreatedLater(const StockExchangeOrder& a, const StockExchangeOrder& b) {
    if (!a.creationDate || !b.creationDate)
        return a.creationDate.has_value() && !b.creationDate.has_value();
    return *a.creationDate > *b.creationDate;
}

} // namespace orders_list_model

using namespace orders_list_model;

StockExchangeOrdersListViewModel::StockExchangeOrdersListViewModel(Services services)
    : StockExchangeOrdersListViewModel(completedListServices(std::move(services)), 0) {}

StockExchangeOrdersListViewModel::StockExchangeOrdersListViewModel(Services services, int)
    : stockExchangeOrdersProvider(std::make_shared<OrdersProvider>(
          [&] {
              OrdersProvider::Configuration configuration;
              configuration.scheduler = services.scheduler;
              return configuration;
          }(),
          [load = services.orders](const Void&) { return load(); }))
    , detailsServices_(std::move(services.details))
    , scheduler_(std::move(services.scheduler)) {
    bindLoadingState();
    bindOrders();
}

StockExchangeOrdersListViewModel::~StockExchangeOrdersListViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Needs all three conditions: during a load or after an error, an empty list does not yet mean
// there are no orders.
bool StockExchangeOrdersListViewModel::showsEmptyState() const {
    return stockExchangeOrders->empty() && !isLoading.value() &&
           !stockExchangeOrdersProvider->error->has_value();
}

void StockExchangeOrdersListViewModel::bindLoadingState() {
    stockExchangeOrdersProvider->isLoading.publisher()
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

void StockExchangeOrdersListViewModel::bindOrders() {
    stockExchangeOrdersProvider->output.publisher()
        .map([](const std::optional<StockExchangeOrdersResponse>& answer) {
            // A provider without output gives an empty list, so sections and orders are cleared
            // together and no old rows remain.
            return answer ? answer->orders : std::vector<StockExchangeOrder>();
        })
        .sink([this](const std::vector<StockExchangeOrder>& orders) {
            // The sections first, so whoever the new orders wake finds them.
            sections_ = makeSections(orders);
            stockExchangeOrders = orders;
        })
        .store(cancellables);
}

std::vector<StockExchangeOrdersListViewModel::Section>
StockExchangeOrdersListViewModel::makeSections(const std::vector<StockExchangeOrder>& orders, Date now) {
    std::vector<Section> sections;
    for (auto& group : groupedByMonth(orders, SortingOrder::descending)) {
        // The id and title are read before the orders are moved out below, and front() requires
        // that no group is empty. The id is that of the group's first order before sorting; the
        // title is empty if that order yields none.
        Section section{group.front().id, group.front().creationMonthTitle(now).value_or(""), {}};
        // Orders of the 3rd, 17th and 9th come out as 17th, 9th, 3rd; equal dates keep the order
        // they had in the group.
        std::stable_sort(group.begin(), group.end(), ordersListCreatedLater);
        section.rows.reserve(group.size());
        for (auto& order : group)
            section.rows.push_back(std::make_shared<const StockExchangeOrder>(std::move(order)));
        sections.push_back(std::move(section));
    }
    return sections;
}

// Each call makes a new model from the order and the stored services, so reopening an order starts
// without the earlier screen's cancellation answer.
std::shared_ptr<StockExchangeOrderDetailsViewModel>
StockExchangeOrdersListViewModel::detailsViewModel(const StockExchangeOrder& order) const {
    return std::make_shared<StockExchangeOrderDetailsViewModel>(order, detailsServices_);
}

} // namespace hvk
