/*
 * Keeps the orders placed in the demo in memory and merges them into the shipped order list.
 * `place` turns a create-order request into a listed order, gives it an id and appends it to
 * `placed_`; `appliedTo` later puts copies of these orders in front of a shipped list and swaps
 * their German texts for the ones that list uses. One mutex guards both the list and the id
 * counter.
 */
#include "OfflinePlacedOrders.h"

#include <algorithm>
#include <cstdio>

namespace hvk {

// A function-local static is initialised once, also when the first calls run at the same time, so
// every caller of `shared` works on the same ledger.
const std::shared_ptr<OfflinePlacedOrders>& OfflinePlacedOrders::shared() {
    static const auto ledger = std::make_shared<OfflinePlacedOrders>();
    return ledger;
}

std::string OfflinePlacedOrders::place(const CreateTradingOrderRequest& request,
                                       const std::optional<SecurityDetailsResponse>& details,
                                       const std::optional<TradingPlace>& place,
                                       const std::optional<RateLimit>& limit, const std::optional<Amount>& amount,
                                       Date now) {
    // Anything but the exact text "SELL" counts as a buy. The flag also decides the sign of the
    // trading amount at the end.
    const bool buy = request.orderKind != "SELL";
    StockExchangeOrder order;
    order.accountId = request.accountId;
    order.custodyAccountId = request.custodyAccountId;
    // The texts the bank writes in the customer's language come from the shipped orders as they
    // are listed (appliedTo); these are the German demo's, for a list without such an order.
    order.customerSegment = "Privatkunde";
    order.serviceType = "Execution only";
    order.creationDate = now;
    order.state = "Offen";
    order.businessCase = buy ? "Kauf" : "Verkauf";
    order.orderKind = buy ? OrderKind::buy : OrderKind::sell;
    order.securityId = request.securityId;
    order.rateLimit = request.rateLimit;
    order.triggerLimit = request.triggerLimit;
    order.validToDate = request.validToDate;
    order.cancelable = true;
    order.depositary = Depositary{"SIX SIS AG", std::string("SIS")};
    // The calculation type picks which of the three quantity fields is read; the others are
    // ignored. A type that is neither "PERCENT" nor "AMOUNT" is listed in units.
    if (request.calculationType == "PERCENT") {
        order.calculationType = CalculationType::PERCENT;
        order.quantityKind = "NOMINAL";
        order.quantity = request.quantityPercent;
    } else if (request.calculationType == "AMOUNT") {
        order.calculationType = CalculationType::AMOUNT;
        order.quantityKind = "AMOUNT";
        if (request.quantityAmount)
            order.quantity = request.quantityAmount->value;
    } else {
        order.calculationType = CalculationType::QUANTITY;
        order.quantityKind = "UNITS";
        order.quantity = request.quantityUnits;
    }
    if (details) {
        order.securityName = details->description;
        order.isin = details->isin;
        order.valorNr = details->number;
        order.kind = details->kind;
        order.symbol = details->symbol;
        order.securityCurrency = details->securityCurrencyId;
    }
    if (place)
        order.tradingPlace = OrderTradingPlace{.rate = place->rate,
                                               .id = place->id,
                                               .name = place->name,
                                               .tradingCurrency = place->tradingCurrency};
    // Listed orders name their limit type by the bank's code, which the order's details read
    // (a limit row for KURS and STLI), not by the id the order wizard chose it by.
    if (limit)
        order.limitType = StockExchangeOrder::RateLimit{limitTypeCode(limit->rateLimit,
                                                                      limit->triggerLimit),
                                                        limit->name, limit->rateLimit, limit->triggerLimit};
    else
        order.limitType = StockExchangeOrder::RateLimit{
            limitTypeCode(request.rateLimit.has_value(), request.triggerLimit.has_value()), std::nullopt,
            std::nullopt, std::nullopt};
    // A purchase debits its amount, a sale credits it.
    if (amount)
        order.tradingAmount = Amount(buy ? Decimal(0) - amount->value : amount->value, amount->currency);

    // The order is filled in before the lock is taken; the lock covers drawing the number and
    // appending, so ids rise in list order. The counter starts at 1, which makes the first id
    // "ORD-7201". Prefix, ten digits at most and the terminator fit the 16 characters.
    const std::lock_guard lock(mutex_);
    char id[16];
    std::snprintf(id, sizeof id, "ORD-%d", 7200 + next_++);
    order.id = id;
    placed_.push_back(order);
    return order.id;
}

// With a limit price and a trigger price the code is "STLI", with the trigger alone "STOP", with
// neither "BEST". `appliedTo` looks these codes up among the shipped orders' limit type ids, so
// the two sets must stay the same.
std::string OfflinePlacedOrders::limitTypeCode(bool rateLimit, bool triggerLimit) {
    if (rateLimit)
        return triggerLimit ? "STLI" : "KURS";
    return triggerLimit ? "STOP" : "BEST";
}

namespace {
// The first shipped order that `matches`, for the texts it gives in the answer's language.
template <class Matches>
const StockExchangeOrder* firstShipped(const std::vector<StockExchangeOrder>& shipped, Matches matches) {
    auto found = std::find_if(shipped.begin(), shipped.end(), matches);
    return found == shipped.end() ? nullptr : &*found;
}
} // namespace

StockExchangeOrdersResponse OfflinePlacedOrders::appliedTo(StockExchangeOrdersResponse shipped) const {
    std::vector<StockExchangeOrder> placed;
    {
        // Copying under the lock lets `place` go on while the texts are adapted. The reverse
        // iterators put the latest order first. Only the copies change below, so each call adapts
        // the stored orders afresh to the language of its own list.
        const std::lock_guard lock(mutex_);
        placed.assign(placed_.rbegin(), placed_.rend());
    }
    const auto& orders = shipped.orders;
    const auto* open = firstShipped(orders, [](const auto& o) { return o.cancelable == std::optional(true); });
    const auto* first = orders.empty() ? nullptr : &orders.front();
    for (auto& order : placed) {
        if (open && open->state)
            order.state = open->state;
        if (first) {
            order.customerSegment = first->customerSegment;
            order.serviceType = first->serviceType;
        }
        if (const auto* same = firstShipped(orders, [&](const auto& o) { return o.orderKind == order.orderKind; });
            same && same->businessCase)
            order.businessCase = same->businessCase;
        // A name `place` took from the known limit type stays; a missing one comes from the first
        // shipped order with the same code, and stays missing when there is none.
        if (order.limitType && !order.limitType->name)
            if (const auto* same = firstShipped(orders, [&](const auto& o) {
                    return o.limitType && o.limitType->id == order.limitType->id;
                }))
                order.limitType->name = same->limitType->name;
    }
    // The insert has to come last: `open` and `first` point into `shipped.orders`, and inserting
    // can move its elements.
    shipped.orders.insert(shipped.orders.begin(), placed.begin(), placed.end());
    return shipped;
}

} // namespace hvk
