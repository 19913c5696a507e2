#pragma once
// `OfflineStandingOrders`: what the user did to the demo bank's standing orders while offline.
// An order set up or saved is kept as its body said it: the list and its details show it so (its
// recipient, reference, amount and schedule), with the next execution its schedule gives; a saved
// pause makes an order paused (and a saved order without one active again); a deleted order is
// terminated. The shipped answers stay as they are; the changes are laid over them on each read.
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRecurringEvents.h"
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "foundation/Date.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class OfflineDemoFile;

class OfflineStandingOrders {
public:
    using Clock = std::function<Date()>;
    /// `now` tells the day from which executions are next; none: the device's clock. `file`: where
    /// the changes are kept; none: in memory only.
    explicit OfflineStandingOrders(Clock now = {}, std::shared_ptr<OfflineDemoFile> file = {});

    /// The one of the app's offline client.
    static const std::shared_ptr<OfflineStandingOrders>& shared();

    /// An order's ids and the day it executes next (none when its schedule gives no more).
    struct Saved {
        PaymentIdentifier ids;
        std::optional<Date> nextExecution;
    };

    /// `shipped` with the orders set up since, and every order changed since as it was saved.
    StandingOrdersSummaryResponse appliedTo(StandingOrdersSummaryResponse shipped) const;
    /// Adds an active order made from a standing-order body (its JSON).
    Saved setUp(const std::string& bodyJSON);
    /// Keeps an update body (its JSON) as the order it names; none when it names none.
    /// `recipient`: the lines the bank names the credited account's holder by, which a transfer's
    /// body does not carry.
    std::optional<Saved> update(const std::string& bodyJSON,
                                std::optional<std::vector<std::string>> recipient = std::nullopt);
    void remove(const PaymentIdentifier& order);
    /// True for an order set up or saved here.
    bool knows(const PaymentIdentifier& order) const;
    /// An approved order leaves the orders to approve and is active.
    void approve(const PaymentIdentifier& order);
    /// `shipped` without the orders approved since.
    StandingOrdersToAuthoriseResponse toApprove(StandingOrdersToAuthoriseResponse shipped) const;
    /// The details of `order`: as saved when it was set up or saved here, else the shipped ones
    /// under its ids.
    StandingOrderResponse detailsOf(StandingOrderResponse shipped, const PaymentIdentifier& order) const;
    /// The execution dates of a schedule from today on, at most `limit`.
    std::vector<Date> executionDates(const StandingOrderRecurringEventsRequest& schedule,
                                     std::size_t limit) const;

private:
    using Key = std::pair<std::string, std::string>;
    struct Change {
        std::optional<std::int64_t> stateId;
        std::optional<JSONValue> body; // the last body saved
        std::optional<std::vector<std::string>> recipient;
    };

    Date today() const;
    void load();
    void save() const; // with `mutex_` held
    std::optional<Date> nextExecution(const JSONValue& body) const;

    Clock now_;
    std::shared_ptr<OfflineDemoFile> file_;
    mutable std::mutex mutex_;
    std::vector<Key> setUp_;
    std::map<Key, Change> changes_;
    int nextNumber_ = 1;
};

} // namespace hvk
