#pragma once
// `OfflineStandingOrders`: what the user did to the demo bank's standing orders while offline, so
// that the standing-orders list shows it: orders set up are added as active, a saved pause
// makes an order paused (and a saved order without one active again), a deleted order is
// terminated. The shipped answer stays as it is; the changes are laid over it on each read.
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class OfflineStandingOrders {
public:
    /// The one of the app's offline client.
    static const std::shared_ptr<OfflineStandingOrders>& shared();

    /// `shipped` with the orders set up since, and the state of every order changed since.
    StandingOrdersSummaryResponse appliedTo(StandingOrdersSummaryResponse shipped) const;
    /// Adds an active order made from a standing-order body (its JSON); its new ids.
    PaymentIdentifier setUp(const std::string& bodyJSON);
    /// Takes over the pause of an update body (its JSON) for the order it names.
    void update(const std::string& bodyJSON);
    void remove(const PaymentIdentifier& order);
    /// The shipped details as those of `order`: its ids, and what the list knows of it.
    StandingOrderResponse detailsOf(StandingOrderResponse shipped, const PaymentIdentifier& order) const;

private:
    struct Change {
        std::optional<std::int64_t> stateId;
        std::optional<Amount> amount;
    };
    using Key = std::pair<std::string, std::string>;

    mutable std::mutex mutex_;
    std::vector<StandingOrderSummary> setUp_;
    std::map<Key, Change> changes_;
    int nextNumber_ = 1;
};

} // namespace hvk
