#pragma once
// `PositionBookingsView`: the bookings of one custody position, newest year first, loaded once per
// screen; `PositionBookingDetailsView`: one booking, pushed from its row.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct PositionBookingDetailsView {
    Booking booking;
    std::string accountName;
    std::string positionName;
    bool percentageType = false;
    /// The unit of a percent price; the list passes "%".
    std::string percentageSign = "%";

    AnyView body() const;
};

struct PositionBookingsView {
    /// (custody account id, position id).
    using Input = std::pair<std::string, std::string>;
    using BookingsProvider = Provider<Input, PositionBookingsResponse>;

    /// A group of bookings of one year ("" for bookings without a date), in the answer's order.
    struct Group {
        std::string yearKey;
        std::vector<const Booking*> bookings;
    };

    std::optional<Account> custodyAccount;
    std::string positionId;
    std::string positionName;
    bool percentageType = false;
    /// Absent: a loader of the registered accounts client on the main queue.
    StateObjectFactory<BookingsProvider> makeProvider = nullptr;

    using Load = std::function<AnyPublisher<PositionBookingsResponse, Error>(
        const std::string& custodyAccountId, const std::string& positionId)>;
    /// The screen's loader over `load` (none: the registered accounts client) on `scheduler` (none:
    /// the main queue). An input with an empty id fails with the general error and asks nothing.
    static std::shared_ptr<BookingsProvider> makeBookingsProvider(Load load = nullptr,
                                                                  SchedulerPtr scheduler = nullptr);
    /// Newest year first; the bookings without a booking date last.
    static std::vector<Group> groups(const std::vector<Booking>& bookings);

    bool operator==(const PositionBookingsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
