#pragma once
// `TradingSummaryViewModel`: what the order summary shows once the back-end has registered an
// order. Built once with the order as it was sent and the wizard's choices; every text is
// computed from those values and nothing changes afterwards.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "foundation/URL.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class TradingSummaryViewModel : public ObservableObject {
public:
    using AccountPtr = std::shared_ptr<const AccountProtocol>;

    /// `approximateAmount`: the create-order answer's amount when the order went through at once,
    /// the check step's approximate amount otherwise.
    TradingSummaryViewModel(CreateTradingOrderRequest tradingOrderRequestData,
                            std::optional<SecurityDetailsResponse> securityDetails, AccountPtr custodyAccount,
                            AccountPtr cashAccount, std::optional<RateLimit> selectedRateLimit,
                            std::optional<Amount> approximateAmount, OrderKind orderKind);

    const CreateTradingOrderRequest tradingOrderRequestData;
    const std::optional<SecurityDetailsResponse> securityDetails;
    const AccountPtr custodyAccount;
    const AccountPtr cashAccount;
    const std::optional<RateLimit> selectedRateLimit;
    const std::optional<Amount> approximateAmount;
    const OrderKind orderKind;
    /// Always the list of stock-exchange orders.
    const URL stockExchangeShortcutURL;

    std::string titleText() const;
    /// The lines under the order row: amount, limits, indicative amount, validity.
    std::vector<std::string> orderDetailTexts() const;
    std::string validityText() const;
    std::optional<std::string> rateLimitText() const;
    std::optional<std::string> triggerLimitText() const;
    /// The order row's top text: none for an order given as an amount.
    std::optional<std::string> quantityTopText() const;
};

} // namespace hvk
