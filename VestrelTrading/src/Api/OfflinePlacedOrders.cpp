#include "OfflinePlacedOrders.h"

#include <cstdio>

namespace hvk {

const std::shared_ptr<OfflinePlacedOrders>& OfflinePlacedOrders::shared() {
    static const auto ledger = std::make_shared<OfflinePlacedOrders>();
    return ledger;
}

std::string OfflinePlacedOrders::place(const CreateTradingOrderRequest& request,
                                       const std::optional<SecurityDetailsResponse>& details,
                                       const std::optional<TradingPlace>& place,
                                       const std::optional<RateLimit>& limit, const std::optional<Amount>& amount,
                                       Date now) {
    const bool buy = request.orderKind != "SELL";
    StockExchangeOrder order;
    order.accountId = request.accountId;
    order.custodyAccountId = request.custodyAccountId;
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
    if (limit)
        order.limitType = StockExchangeOrder::RateLimit{limit->id, limit->name, limit->rateLimit,
                                                        limit->triggerLimit};
    else
        order.limitType = StockExchangeOrder::RateLimit{request.limitTypeId, std::nullopt, std::nullopt,
                                                        std::nullopt};
    // A purchase debits its amount, a sale credits it.
    if (amount)
        order.tradingAmount = Amount(buy ? Decimal(0) - amount->value : amount->value, amount->currency);

    const std::lock_guard lock(mutex_);
    char id[16];
    std::snprintf(id, sizeof id, "ORD-%d", 7200 + next_++);
    order.id = id;
    placed_.push_back(order);
    return order.id;
}

StockExchangeOrdersResponse OfflinePlacedOrders::appliedTo(StockExchangeOrdersResponse shipped) const {
    const std::lock_guard lock(mutex_);
    shipped.orders.insert(shipped.orders.begin(), placed_.rbegin(), placed_.rend());
    return shipped;
}

} // namespace hvk
