#pragma once
// `ScheduledBookingViewModel`: loads the future bookings of one account and groups them by the
// month of their value date, months in the order the server first names them.
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class ScheduledBookingViewModel : public ObservableObject {
public:
    using ScheduledBookingsProvider = Provider<std::string, ScheduledBookingsResponse>;
    using MonthGroups = std::vector<std::vector<ScheduledBooking>>;

    /// Loads through the accounts client of the shared container, on the main queue.
    explicit ScheduledBookingViewModel(std::string accountId);
    /// Loads through `api`, delivering on `scheduler` (tests, galleries).
    ScheduledBookingViewModel(std::string accountId, std::shared_ptr<const VeslApiAccountsProtocol> api,
                              SchedulerPtr scheduler);
    ~ScheduledBookingViewModel() override;

    std::shared_ptr<ScheduledBookingsProvider> scheduledBookingsProvider;
    Published<MonthGroups> scheduledBookingsByMonth{this, {}};
    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    const std::string accountId;
    CancellableSet cancellables;

    /// No groups, no load running and no error.
    bool showsEmptyState() const;
    /// Loads the bookings of `accountId` again (the retry of the screen's error handling).
    void reload();

    /// The bookings by "MMMM yyyy" of their value date (no date is a month of its own), in the
    /// order of each month's first booking, server order inside a month.
    static MonthGroups groupByMonth(const std::vector<ScheduledBooking>& bookings);
    /// The first booking's month as "MMMM yyyy"; empty for an empty group or a booking without date.
    static std::string monthTitle(const std::vector<ScheduledBooking>& group);

private:
    std::shared_ptr<ScheduledBookingViewModel*> lifetime_;
};

} // namespace hvk
