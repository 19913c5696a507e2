/*
 * Loads the scheduled bookings of one account and groups them by month for the view. The
 * constructor builds the provider, attaches sinks for output, loading state and error, and only
 * then writes the account id to the input. reload() writes that id again, and new results replace
 * the groups as a whole. The sinks reach the model through a weak reference to lifetime_, so none
 * of them acts on a destroyed model.
 */
#include "VestrelAccounts/Details/ScheduledBookingViewModel.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

namespace {

// Bookings without a date share the empty key. Two empty optionals compare equal, so all undated
// bookings land in one group.
std::optional<std::string> scheduledBookingMonthKey(const ScheduledBooking& booking) {
    if (!booking.valueDate)
        return std::nullopt;
    return monthYearText(*booking.valueDate);
}

} // namespace

ScheduledBookingViewModel::ScheduledBookingViewModel(std::string accountId)
    : ScheduledBookingViewModel(std::move(accountId), AccountsModule::apiClient(), MainQueue::scheduler()) {}

ScheduledBookingViewModel::ScheduledBookingViewModel(std::string accountId,
                                                     std::shared_ptr<const VeslApiAccountsProtocol> api,
                                                     SchedulerPtr scheduler)
    : accountId(std::move(accountId))
    , lifetime_(std::make_shared<ScheduledBookingViewModel*>(this)) {
    ScheduledBookingsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    // Copied, not moved, because receiveOn() below still needs the scheduler.
    configuration.scheduler = scheduler;
    scheduledBookingsProvider = std::make_shared<ScheduledBookingsProvider>(
        configuration,
        [api = std::move(api)](const std::string& id) -> AnyPublisher<ScheduledBookingsResponse, Error> {
            // A missing client is reported as a failed request, which reaches the error sink like
            // any other failure.
            if (!api)
                return Fail<ScheduledBookingsResponse>(Error(APIError::timeout()));
            return api->getScheduledBookings(id);
        });

    std::weak_ptr<ScheduledBookingViewModel*> weak = lifetime_;
    auto& provider = *scheduledBookingsProvider;
    // Only the output is passed through the scheduler; the two sinks below run wherever the
    // provider publishes.
    provider.output.publisher()
        .receiveOn(scheduler)
        .sink([weak](const std::optional<ScheduledBookingsResponse>& output) {
            auto self = weak.lock();
            if (self && output)
                (*self)->scheduledBookingsByMonth = groupByMonth(output->scheduledBookings);
        })
        .store(cancellables);
    provider.isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
    // Empty values are copied too, unlike for the output, so an error cleared in the provider is
    // cleared here.
    provider.error.publisher()
        .sink([weak](const std::optional<Error>& failure) {
            if (auto self = weak.lock())
                (*self)->error = failure;
        })
        .store(cancellables);

    // Comes last so that all three sinks are in place before the first request can report
    // anything.
    provider.input = std::optional<std::string>(this->accountId);
}

ScheduledBookingViewModel::~ScheduledBookingViewModel() {
    // Ends the subscriptions before any member is destroyed, whatever order the members are
    // declared in.
    cancellables.clear();
}

// An empty list alone could also mean that loading is still running or has failed, so both are
// ruled out. The error is read from the provider itself, not from the model's copy.
bool ScheduledBookingViewModel::showsEmptyState() const {
    return scheduledBookingsByMonth->empty() && !isLoading.value() &&
           !scheduledBookingsProvider->error->has_value();
}

void ScheduledBookingViewModel::reload() {
    scheduledBookingsProvider->input = std::optional<std::string>(accountId);
}

// keys[i] is the month of groups[i], and both lists grow together. Groups appear in the order
// their month is first met, without sorting: March, April, March gives a group of two for March,
// then one for April.
ScheduledBookingViewModel::MonthGroups
ScheduledBookingViewModel::groupByMonth(const std::vector<ScheduledBooking>& bookings) {
    std::vector<std::optional<std::string>> keys;
    MonthGroups groups;
    for (const auto& booking : bookings) {
        const auto key = scheduledBookingMonthKey(booking);
        std::size_t index = 0;
        while (index < keys.size() && keys[index] != key)
            ++index;
        if (index == keys.size()) {
            keys.push_back(key);
            groups.emplace_back();
        }
        groups[index].push_back(booking);
    }
    return groups;
}

// The first booking can speak for the group because groupByMonth() puts only one month in each.
// The undated group gets an empty title.
std::string ScheduledBookingViewModel::monthTitle(const std::vector<ScheduledBooking>& group) {
    if (group.empty() || !group.front().valueDate)
        return {};
    return monthYearText(*group.front().valueDate);
}

} // namespace hvk
