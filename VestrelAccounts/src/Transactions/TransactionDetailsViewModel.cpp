/*
 * Builds the detail rows for one transaction, from its booking alone, from a loaded payment, or
 * from the list of stock exchange orders. loadDetails chooses the source by the transaction's type
 * and booking type. The two providers deliver later, through the subscriptions made in the
 * constructor, which turn an output into rows or a found order and an error into providerError.
 * loadingInProgress is raised where a load starts and lowered by an output, or by an assignment to
 * providerError.
 */
#include "VestrelAccounts/Transactions/TransactionDetailsViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <any>
#include <utility>

namespace hvk {

namespace {

// Both providers get their configuration here, so they run on the same scheduler and keep the
// defaults for everything else.
template <class P> typename P::Configuration detailsLoadConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace

TransactionDetailsViewModel::TransactionDetailsViewModel(Transaction transaction)
    : TransactionDetailsViewModel(std::move(transaction), MainQueue::scheduler()) {}

TransactionDetailsViewModel::TransactionDetailsViewModel(Transaction transaction, SchedulerPtr scheduler)
    : paymentDetailsProvider(std::make_shared<PaymentDetailsProvider>(
          detailsLoadConfiguration<PaymentDetailsProvider>(scheduler),
          [](const std::pair<std::string, std::string>& ids) {
              // The any holds a pair of strings, payment id first and origin id second; code that
              // casts it back has to name exactly that type.
              return loading::routePublisher<Payment>(DataURL::Payment::paymentDetails(), std::any(ids));
          }))
    , tradingOrdersProvider(std::make_shared<TradingOrdersProvider>(
          detailsLoadConfiguration<TradingOrdersProvider>(scheduler),
          [](const Void&) {
              return loading::routePublisher<StockExchangeOrdersResponse>(
                  DataURL::Trading::stockExchangeOrdersData(), std::any());
          }))
    , transaction(std::move(transaction))
    , lifetime_(std::make_shared<TransactionDetailsViewModel*>(this)) {
    // The parameter of the same name has been moved from by now, so the member is read. This has
    // to precede loadDetails and setDetails, which both take the type from transactionDetails.
    transactionDetails = TransactionDetails{TransactionDetailsType(this->transaction), {}};
    // The handler ignores the value, so assigning an empty error ends the loading state too. It is
    // set before the error subscriptions, which assign providerError.
    providerError.setDidSet([this](const std::optional<Error>&) { loadingInProgress = false; });
    subscribeToPaymentDetails();
    subscribeToPaymentDetailsError();
    subscribeToTradingOrders();
    subscribeToTradingOrdersError();
    // The first load comes after the subscriptions, so that an output or error published during it
    // finds its sink.
    loadDetails(false);
}

TransactionDetailsViewModel::~TransactionDetailsViewModel() {
    // The sinks hold weak pointers to lifetime_, so dropping it first makes a sink that still runs
    // during the clearing return without touching the model. It holds only a plain pointer to the
    // model: locking it shows that destruction has not begun, but does not prolong the model's
    // life.
    lifetime_.reset();
    cancellables.clear();
}

void TransactionDetailsViewModel::setDetails(std::vector<TransactionDetailItem> details) {
    transactionDetails = TransactionDetails{transactionDetails->type, std::move(details)};
}

// skipTradingOrders is true when the trading sinks fall back to the booking. Without it, an order
// missing from the response would start another reload, whose response would lead here again.
void TransactionDetailsViewModel::loadDetails(bool skipTradingOrders) {
    const auto type = transactionDetails->type;
    const auto bookingType = type.bookingType();
    if (!bookingType)
        return; // not enough data: no rows
    if (type.is<TransactionDetailsType::payment>()) {
        if (*bookingType == BookingType::debit)
            loadPaymentDetails();
        else
            setDetails(transactionDetailsMapper.bookingDetails(transaction));
        return;
    }
    // The origin id is what the response is searched for, so without one there is nothing to load.
    // The rows also come straight from the booking when the app cannot handle the trading route.
    if (type.is<TransactionDetailsType::stockExchangeOrder>() && !skipTradingOrders && transaction.originId &&
        AppCore::canHandle(DataURL::Trading::main())) {
        tradingOrdersProvider->reload(false);
        loadingInProgress = true;
        return;
    }
    showBookingDetails(*bookingType);
}

void TransactionDetailsViewModel::loadPaymentDetails() {
    // A load under way is left to finish; its output will set the rows.
    if (loadingInProgress.value())
        return;
    const auto& payment = transaction.transactionPayment;
    if (!payment || !payment->paymentId || !transaction.originId) {
        // Without both ids there is no payment to ask for; the booking still tells what it was.
        showBookingDetails(transactionDetails->type.bookingType().value_or(BookingType::debit));
        return;
    }
    // Raised before the input is assigned, so that an output arriving during the assignment lowers
    // it last.
    loadingInProgress = true;
    paymentDetailsProvider->input =
        std::optional<std::pair<std::string, std::string>>(std::pair(*payment->paymentId, *transaction.originId));
}

void TransactionDetailsViewModel::showBookingDetails(BookingType bookingType) {
    setDetails(bookingType == BookingType::debit ? transactionDetailsMapper.bookingDetails(transaction)
                                                 : transactionDetailsMapper.creditBookingDetails(transaction));
}

void TransactionDetailsViewModel::subscribeToPaymentDetails() {
    std::weak_ptr<TransactionDetailsViewModel*> weak = lifetime_;
    paymentDetailsProvider->output.publisher()
        .sink([weak](const std::optional<Payment>& payment) {
            auto self = weak.lock();
            // An empty output carries no payment, so it leaves both the rows and the loading state
            // as they are.
            if (!self || !payment)
                return;
            auto& model = **self;
            model.loadingInProgress = false;
            model.setDetails(model.transactionDetailsMapper.paymentDetails(*payment, model.transaction));
        })
        .store(cancellables);
}

void TransactionDetailsViewModel::subscribeToPaymentDetailsError() {
    std::weak_ptr<TransactionDetailsViewModel*> weak = lifetime_;
    paymentDetailsProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                (*self)->providerError = error;
        })
        .store(cancellables);
}

void TransactionDetailsViewModel::subscribeToTradingOrders() {
    std::weak_ptr<TransactionDetailsViewModel*> weak = lifetime_;
    tradingOrdersProvider->output.publisher()
        .sink([weak](const std::optional<StockExchangeOrdersResponse>& response) {
            auto self = weak.lock();
            if (!self || !response)
                return;
            auto& model = **self;
            const auto& originId = model.transaction.originId;
            const auto& orders = response->orders;
            const auto found = originId ? std::find_if(orders.begin(), orders.end(),
                                                       [&](const StockExchangeOrder& order) {
                                                           return order.id == *originId;
                                                       })
                                        : orders.end();
            // With origin id "7" and orders "5" and "7", the second is stored and no rows are set
            // here. With only "5", or with no origin id, the booking's rows are shown instead.
            if (found != orders.end())
                model.stockExchangeOrder = *found;
            else
                model.loadDetails(true);
            model.loadingInProgress = false;
        })
        .store(cancellables);
}

void TransactionDetailsViewModel::subscribeToTradingOrdersError() {
    std::weak_ptr<TransactionDetailsViewModel*> weak = lifetime_;
    tradingOrdersProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            auto self = weak.lock();
            if (!self)
                return;
            // Orders that no module of this app serves can never load: a retry would fail the same
            // way, so the booking shows its own rows, as for an order that is not among them.
            if (error && error->is<RouteNotServedError>()) {
                (*self)->loadDetails(true);
                (*self)->loadingInProgress = false;
                // providerError is not assigned on this path, which is why loadingInProgress is
                // lowered by hand above; the assignment below lowers it through the didSet
                // handler.
                return;
            }
            (*self)->providerError = error;
        })
        .store(cancellables);
}

} // namespace hvk
