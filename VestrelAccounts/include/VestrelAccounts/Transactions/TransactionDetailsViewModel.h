#pragma once
// `TransactionDetailsViewModel`: the state behind the details of one transaction. It classifies
// the transaction and starts its loads at once: the payment behind a debit payment through
// "//payments/paymentDetails", or the stock-exchange order behind a stock-exchange booking
// through "//trading/stockExchangeOrdersData" when a module handles "//trading"; every other
// transaction gets its rows from the transaction alone. Its subscriptions hold it weakly.
#include "VestrelAccounts/Transactions/TransactionDetails.h"
#include "VestrelAccounts/Transactions/TransactionDetailsMapper.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/Payment.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

class TransactionDetailsViewModel : public ObservableObject {
public:
    /// Input: payment id, then order id.
    using PaymentDetailsProvider = Provider<std::pair<std::string, std::string>, Payment>;
    using TradingOrdersProvider = Provider<Void, StockExchangeOrdersResponse>;

    /// Loads deliver on the main queue.
    explicit TransactionDetailsViewModel(Transaction transaction);
    /// Loads deliver on `scheduler` (tests, galleries).
    TransactionDetailsViewModel(Transaction transaction, SchedulerPtr scheduler);
    ~TransactionDetailsViewModel() override;

    Published<TransactionDetails> transactionDetails{this, {}};
    /// Bound to "//payments/paymentDetails".
    const std::shared_ptr<PaymentDetailsProvider> paymentDetailsProvider;
    /// Bound to "//trading/stockExchangeOrdersData".
    const std::shared_ptr<TradingOrdersProvider> tradingOrdersProvider;
    /// Every assignment also ends `loadingInProgress`.
    Published<std::optional<Error>> providerError{this, std::nullopt};
    Published<bool> loadingInProgress{this, false};
    /// The order behind a stock-exchange booking, once found; the screen shows it instead of rows.
    Published<std::optional<StockExchangeOrder>> stockExchangeOrder{this, std::nullopt};
    CancellableSet cancellables;
    const Transaction transaction;
    const TransactionDetailsMapper transactionDetailsMapper{};

    /// Starts the way to the rows that the type asks for. A stock-exchange booking skips the
    /// order lookup when `skipTradingOrders`.
    virtual void loadDetails(bool skipTradingOrders);
    virtual void subscribeToTradingOrders();
    virtual void subscribeToTradingOrdersError();
    virtual void subscribeToPaymentDetails();
    virtual void subscribeToPaymentDetailsError();
    /// Asks for the payment by the transaction's payment id and origin id, unless a load runs.
    /// Without both ids the rows come from the booking.
    virtual void loadPaymentDetails();
    /// The rows of the transaction alone: with the addresses for a debit, without for a credit.
    virtual void showBookingDetails(BookingType bookingType);

private:
    void setDetails(std::vector<TransactionDetailItem> details);

    std::shared_ptr<TransactionDetailsViewModel*> lifetime_;
};

} // namespace hvk
