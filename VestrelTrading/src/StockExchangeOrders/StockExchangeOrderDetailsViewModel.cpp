/*
 * Holds the state behind one order's details screen and sends its requests. loadOrderData and
 * cancelOrder write ids to the providers' inputs; outputs and loading flags flow back through
 * subscriptions made in the constructor into published fields, and the display rules are computed
 * from these and the order on demand. The subscriptions capture the raw object pointer, so they
 * have to end before the fields do. The amount estimate is static and depends on nothing but the
 * order given, so a list can use it without a model.
 */
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace hvk {

namespace order_details_model {

using OrderModel = StockExchangeOrderDetailsViewModel;

// Fills in just the services the caller left empty, so one can be replaced while the rest keep
// their defaults. The default calls look up TradingModule::api() when a request is made, not when
// the model is built.
OrderModel::Services completedOrderServices(OrderModel::Services services) {
    if (!services.account)
        services.account = [](const std::string& accountId) {
            return loading::routePublisher<OrderModel::AccountPointer>(DataURL::Accounts::detailData(),
                                                                       std::any(accountId));
        };
    if (!services.cancel)
        services.cancel = [](const std::string& orderId) {
            return TradingModule::api()->cancelStockExchangeOrder(orderId);
        };
    if (!services.securityDetails)
        services.securityDetails = [](const std::string& securityId) {
            return TradingModule::api()->securityDetails(securityId);
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration orderProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// False when the limit type or its id is missing; otherwise an exact, case-sensitive match.
bool orderLimitCodeIs(const StockExchangeOrder& order, std::string_view code) {
    return order.limitType && order.limitType->id && *order.limitType->id == code;
}

} // namespace order_details_model

using namespace order_details_model;

// Completes the services first, since the second constructor hands them to the providers as they
// are. The extra int serves to tell the two overloads apart; its value is not used.
StockExchangeOrderDetailsViewModel::StockExchangeOrderDetailsViewModel(StockExchangeOrder stockExchangeOrder,
                                                                       Services services)
    : StockExchangeOrderDetailsViewModel(std::move(stockExchangeOrder),
                                         completedOrderServices(std::move(services)), 0) {}

// Members are initialised in the order the class declares them, not the order written here. The
// flag reads order.cancelable and the providers copy services.scheduler, so they must be declared
// ahead of stockExchangeOrder and scheduler_, which move from those arguments.
StockExchangeOrderDetailsViewModel::StockExchangeOrderDetailsViewModel(StockExchangeOrder order,
                                                                       Services services, int)
    : custodyAccountProvider(std::make_shared<AccountProvider>(
          orderProviderConfiguration<AccountProvider>(services.scheduler), services.account))
    , debitAccountProvider(std::make_shared<AccountProvider>(
          orderProviderConfiguration<AccountProvider>(services.scheduler), services.account))
    , cancelStockExchangeOrderProvider(std::make_shared<CancelProvider>(
          orderProviderConfiguration<CancelProvider>(services.scheduler), services.cancel))
    , securityDetailsProvider(std::make_shared<SecurityDetailsProvider>(
          orderProviderConfiguration<SecurityDetailsProvider>(services.scheduler), services.securityDetails))
    , showNotCancelableOrderInfo(this, order.cancelable == std::optional<bool>(false))
    , stockExchangeOrder(std::move(order))
    , scheduler_(std::move(services.scheduler)) {
    bindCustodyAccount();
    bindCustodyAccountLoading();
    bindSecurityDetails();
    bindDebitAccount();
    bindDebitAccountLoading();
    bindCancellationAnswer();
    bindLoading();
}

StockExchangeOrderDetailsViewModel::~StockExchangeOrderDetailsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object. The accounts and the security follow the provider's output as
// it is: the end of the session empties it, and the screen must not keep that customer's data.

void StockExchangeOrderDetailsViewModel::bindCustodyAccount() {
    custodyAccountProvider->output.publisher()
        .sink([this](const std::optional<AccountPointer>& account) {
            // No output becomes a null pointer, so readers of custodyAccount have to test for
            // null; "not loaded yet" and "emptied again" look the same.
            custodyAccount = account.value_or(nullptr);
        })
        .store(cancellables);
}

void StockExchangeOrderDetailsViewModel::bindCustodyAccountLoading() {
    custodyAccountProvider->isLoading.publisher()
        .sink([this](bool loading) { custodyAccountIsLoading = loading; })
        .store(cancellables);
}

void StockExchangeOrderDetailsViewModel::bindSecurityDetails() {
    securityDetailsProvider->output.publisher()
        .sink([this](const std::optional<SecurityDetailsResponse>& details) { securityDetails = details; })
        .store(cancellables);
}

void StockExchangeOrderDetailsViewModel::bindDebitAccount() {
    debitAccountProvider->output.publisher()
        .sink([this](const std::optional<AccountPointer>& account) {
            debitAccount = account.value_or(nullptr);
        })
        .store(cancellables);
}

void StockExchangeOrderDetailsViewModel::bindDebitAccountLoading() {
    debitAccountProvider->isLoading.publisher()
        .sink([this](bool loading) { debitAccountIsLoading = loading; })
        .store(cancellables);
}

void StockExchangeOrderDetailsViewModel::bindCancellationAnswer() {
    cancelStockExchangeOrderProvider->output.publisher()
        .sink([this](const std::optional<CancelStockExchangeOrderResponse>& answer) {
            // Kept once given: the end of the session empties the provider, not the outcome.
            if (answer)
                cancelStockExchangeDetails = answer;
        })
        .store(cancellables);
}

void StockExchangeOrderDetailsViewModel::bindLoading() {
    // The tuple follows the order of the publishers: debit, custody, cancel, security. One true
    // flag is enough: with both accounts there and the security still loading, the flags are
    // false, false, false, true and isLoading stays true.
    debitAccountIsLoading.publisher()
        .combineLatest(custodyAccountIsLoading.publisher(),
                       cancelStockExchangeOrderProvider->isLoading.publisher(),
                       securityDetailsProvider->isLoading.publisher())
        .map([](const auto& flags) {
            const auto& [debit, custody, cancel, security] = flags;
            return debit || custody || cancel || security;
        })
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

bool StockExchangeOrderDetailsViewModel::showsTriggerLimit() const {
    if (orderLimitCodeIs(stockExchangeOrder, "ONST") || orderLimitCodeIs(stockExchangeOrder, "STLI"))
        return true;
    // The code STOP alone is not enough. An unset calculationType does not equal QUANTITY in this
    // comparison and gives false, whereas quantityTitle treats unset as QUANTITY.
    return orderLimitCodeIs(stockExchangeOrder, "STOP") &&
           stockExchangeOrder.calculationType == CalculationType::QUANTITY;
}

// Turns the id of the answer's user message into a banner kind: 1037 or -1037 gives Success, 1038
// or -1038 gives Warning. Another id, a message without an id, or no answer at all falls through
// to Information.
StatusBannerKind StockExchangeOrderDetailsViewModel::cancelBannerKind() const {
    const auto& answer = cancelStockExchangeDetails.value();
    const auto messageId = answer && answer->userMessage ? answer->userMessage->id : std::nullopt;
    // Compared with both signs: the smallest id the back-end could send has no absolute value.
    const auto isCode = [&messageId](std::int64_t code) {
        return messageId && (*messageId == code || *messageId == -code);
    };
    if (isCode(1037))
        return status_banner::Success{true};
    if (isCode(1038))
        return status_banner::Warning{true};
    return status_banner::Information{true, false};
}

// Each id is checked by itself, so an order with a security but no debit account still loads the
// security. A repeated call assigns the same ids once more.
void StockExchangeOrderDetailsViewModel::loadOrderData() {
    // An empty id would name the collection instead of the item: such an order loads nothing.
    const auto present = [](const std::optional<std::string>& id) { return id && !id->empty(); };
    if (present(stockExchangeOrder.custodyAccountId))
        custodyAccountProvider->input = stockExchangeOrder.custodyAccountId;
    if (present(stockExchangeOrder.accountId))
        debitAccountProvider->input = stockExchangeOrder.accountId;
    if (present(stockExchangeOrder.securityId))
        securityDetailsProvider->input = stockExchangeOrder.securityId;
}

void StockExchangeOrderDetailsViewModel::cancelOrder() {
    // A second confirmation while the first is under way, or after the answer, sends nothing.
    if (!showsCancelRow() || cancelStockExchangeOrderProvider->isLoading.value())
        return;
    // A failed request stores no answer, so once its loading is over the checks above let a new
    // attempt through.
    cancelStockExchangeOrderProvider->input = std::optional<std::string>(stockExchangeOrder.id);
}

// Estimates the order's amount. A non-zero trading amount of a non-percent order is taken with its
// sign; otherwise the value is quantity times the place's rate, negative for a buy. With quantity
// 10, rate 2.5 and no trading amount, a buy gives -25 in the place's trading currency; without a
// rate it gives -10 in the security's currency. A missing quantity counts as 0.
StockExchangeOrderDetailsViewModel::IndicativeAmount
StockExchangeOrderDetailsViewModel::indicativeOrderAmount(const StockExchangeOrder& order) {
    const auto& trading = order.tradingAmount;
    const bool percent = order.calculationType == CalculationType::PERCENT;
    auto rate = order.tradingPlace ? order.tradingPlace->rate : std::nullopt;
    const bool usableTradingAmount = trading && !trading->value.isZero() && !percent;

    Decimal value;
    if (usableTradingAmount) {
        value = trading->value;
    } else {
        Decimal moved = order.quantity.value_or(Decimal(0));
        if (rate) {
            try {
                // If the product throws, nothing is assigned and moved still holds the plain
                // quantity. Clearing the rate in the handler also steers the choice below to the
                // security's currency, which keeps value and currency in step.
                moved = moved * *rate;
            } catch (const std::overflow_error&) {
                // Beyond the numbers a Decimal holds: the quantity alone, as without a rate.
                rate.reset();
            }
        }
        value = order.orderKind == OrderKind::buy ? -moved : moved;
    }

    const auto securityCurrency = order.securityCurrency.value_or("");
    std::string currency;
    // A percent order keeps the security's currency even with a rate: quantity 5000 at rate 0.98
    // is 4900 in that currency. The last branch can use tradingPlace without a test, because a
    // rate can have come from nowhere else.
    if (!rate || percent || (trading && trading->value.isZero()))
        currency = securityCurrency;
    else if (trading)
        currency = trading->currency;
    else
        // Quantity times the place's rate is an amount in the place's trading currency.
        currency = order.tradingPlace->tradingCurrency.value_or("");
    return IndicativeAmount{value, currency};
}

std::string StockExchangeOrderDetailsViewModel::quantityTitle() const {
    switch (stockExchangeOrder.calculationType.value_or(CalculationType::QUANTITY)) {
    case CalculationType::AMOUNT:
        return L10n::trading_wizard_equivalent_value_text();
    case CalculationType::PERCENT:
        return L10n::trading_wizard_nominal_text();
    case CalculationType::QUANTITY:
        break;
    }
    return L10n::trading_module_stock_market_orders_details_quantity_text();
}

// An unset cancelable counts as cancelable; an explicit false hides the row. cancelOrder relies on
// the same test, so a change here also changes what may be sent.
bool StockExchangeOrderDetailsViewModel::showsCancelRow() const {
    // Without an id there is no order to name in the request.
    return stockExchangeOrder.cancelable != std::optional<bool>(false) && !stockExchangeOrder.id.empty() &&
           !cancelStockExchangeDetails->has_value();
}

} // namespace hvk
