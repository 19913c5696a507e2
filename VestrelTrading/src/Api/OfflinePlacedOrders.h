#pragma once
// The orders placed in the offline demo, kept as a bank's back-end keeps them: each lists with the
// orders the demo ships, open, for as long as the app runs.
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "VestrelTrading/Models/CreateTradingOrder.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class OfflinePlacedOrders {
public:
    static const std::shared_ptr<OfflinePlacedOrders>& shared();

    /// Keeps the order `request` places, described by the security's details, its trading place
    /// and its limit type where the demo knows them, created `now`; its new id.
    std::string place(const CreateTradingOrderRequest& request, const std::optional<SecurityDetailsResponse>& details,
                      const std::optional<TradingPlace>& place, const std::optional<RateLimit>& limit,
                      const std::optional<Amount>& amount, Date now);
    /// `shipped` with the orders placed, the latest first, described in the language of the shipped
    /// orders (their state, business case, client segment and limit type names).
    StockExchangeOrdersResponse appliedTo(StockExchangeOrdersResponse shipped) const;
    /// The bank's code of a limit type that takes a limit price, a trigger price, both or neither.
    static std::string limitTypeCode(bool rateLimit, bool triggerLimit);

private:
    mutable std::mutex mutex_;
    std::vector<StockExchangeOrder> placed_;
    int next_ = 1;
};

} // namespace hvk
