#pragma once
// `StockExchangeOrderDetailsViewModel`: one stock-exchange order as its row and its details screen
// show it. It loads the order's custody and cash accounts and its security when the screen shows,
// sends the cancellation, and derives the indicative amount, the quantity title, whether the
// trigger limit shows and the kind of the cancellation banner. Building it loads nothing.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/StatusBannerKind.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "VestrelTrading/Models/CancelStockExchangeOrderResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Decimal.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class StockExchangeOrderDetailsViewModel : public ObservableObject {
public:
    using AccountPointer = std::shared_ptr<const AccountProtocol>;
    using AccountProvider = Provider<std::string, AccountPointer>;
    using CancelProvider = Provider<std::string, CancelStockExchangeOrderResponse>;
    using SecurityDetailsProvider = Provider<std::string, SecurityDetailsResponse>;

    /// Where the loads go: the route "//accounts/detailData" for both accounts and the trading
    /// client for the cancellation and the security, on the main queue unless given (tests give
    /// fakes and the test scheduler).
    struct Services {
        std::function<AnyPublisher<AccountPointer, Error>(const std::string& accountId)> account;
        std::function<AnyPublisher<CancelStockExchangeOrderResponse, Error>(const std::string& orderId)>
            cancel;
        std::function<AnyPublisher<SecurityDetailsResponse, Error>(const std::string& securityId)>
            securityDetails;
        SchedulerPtr scheduler;
    };

    /// A value with its currency; the currency may be empty.
    struct IndicativeAmount {
        Decimal value;
        std::string currency;
        friend bool operator==(const IndicativeAmount&, const IndicativeAmount&) = default;
    };

    explicit StockExchangeOrderDetailsViewModel(StockExchangeOrder stockExchangeOrder,
                                                Services services = {});
    ~StockExchangeOrderDetailsViewModel() override;

    const std::shared_ptr<AccountProvider> custodyAccountProvider;
    const std::shared_ptr<AccountProvider> debitAccountProvider;
    const std::shared_ptr<CancelProvider> cancelStockExchangeOrderProvider;
    const std::shared_ptr<SecurityDetailsProvider> securityDetailsProvider;
    Published<std::optional<SecurityDetailsResponse>> securityDetails{this, std::nullopt};
    Published<AccountPointer> custodyAccount{this, nullptr};
    Published<AccountPointer> debitAccount{this, nullptr};
    /// Once set, stays for the life of the view model: the order shows no cancel row again.
    Published<std::optional<CancelStockExchangeOrderResponse>> cancelStockExchangeDetails{this, std::nullopt};
    Published<bool> custodyAccountIsLoading{this, false};
    Published<bool> debitAccountIsLoading{this, false};
    /// Either account, the cancellation or the security loads.
    Published<bool> isLoading{this, false};
    Published<bool> cancelExchangeOrderSheetActive{this, false};
    /// Starts true for an order marked not cancelable; once dismissed it stays false.
    Published<bool> showNotCancelableOrderInfo;
    const StockExchangeOrder stockExchangeOrder;

    /// True for the limit codes "ONST" and "STLI", and for "STOP" with a quantity order.
    bool showsTriggerLimit() const;
    /// 1037 (either sign): success; 1038: warning, both dismissing themselves; anything else, or no
    /// answer, message or id: a dismissible information.
    StatusBannerKind cancelBannerKind() const;
    /// Each time the screen shows: the custody and cash accounts and the security, each when the
    /// order names it (an empty id names nothing).
    void loadOrderData();
    /// The confirmed cancellation: sends it while the cancel row shows and none runs.
    void cancelOrder();
    /// The order's trading amount when it is usable, else quantity times the trading place's
    /// rate, negative for a purchase.
    IndicativeAmount indicativeOrderAmount() const { return indicativeOrderAmount(stockExchangeOrder); }
    /// The same for any order, without a view model (the list's rows).
    static IndicativeAmount indicativeOrderAmount(const StockExchangeOrder& order);
    std::string quantityTitle() const;
    /// The cancel row shows: the order is not marked not cancelable, has an id and has not been
    /// cancelled.
    bool showsCancelRow() const;

    const SchedulerPtr& scheduler() const noexcept { return scheduler_; }

private:
    StockExchangeOrderDetailsViewModel(StockExchangeOrder stockExchangeOrder, Services services, int);
    void bindCustodyAccount();
    void bindCustodyAccountLoading();
    void bindSecurityDetails();
    void bindDebitAccount();
    void bindDebitAccountLoading();
    void bindCancellationAnswer();
    void bindLoading();

    SchedulerPtr scheduler_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
