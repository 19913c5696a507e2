/*
 * Keeps the state of the standing order form and turns it into requests for upcoming dates and
 * into the data to submit. Setting a property fires its change handler, which adjusts dependent
 * values and ends in one shared request method. That method decides whether an order may ask at
 * all and passes the request to a provider, whose output, error and loading flag are carried back
 * into the properties on the given queue. Since assignments have these side effects, the order of
 * assignments matters, above all when a stored order is loaded.
 */
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"

#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "di/Container.h"
#include "foundation/Calendar.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace hvk {

namespace {

using Part = StandingOrdersViewModel;

template <class P> typename P::Configuration standingOrderConfigurationOn(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    if (scheduler)
        configuration.scheduler = scheduler;
    return configuration;
}

// Resolved at the time of the call, so the container is asked only when no client was given and a
// request really runs.
std::shared_ptr<const VeslApiPaymentsProtocol>
client(const std::shared_ptr<const VeslApiPaymentsProtocol>& given) {
    return given ? given : Container::shared().resolve<VeslApiPaymentsProtocol>();
}

std::shared_ptr<Part::DeleteStandingOrderProvider> makeDeleteProvider(const Part::Services& services) {
    using P = Part::DeleteStandingOrderProvider;
    return std::make_shared<P>(standingOrderConfigurationOn<P>(services.scheduler),
                               [payments = services.payments](const Part::OrderIds& ids) {
                                   return client(payments)->deleteStandingOrder(ids.first, ids.second);
                               });
}

bool isWeekly(EventFrequency frequency) {
    return frequency == EventFrequency::weekly || frequency == EventFrequency::biweekly;
}

// Whatever is neither daily nor weekly goes by a day of the month, so a new frequency falls in
// here unless it is excluded.
bool isMonthly(EventFrequency frequency) {
    return !isWeekly(frequency) && frequency != EventFrequency::daily;
}

/// Day 31 is the end of the month; 1 to 30 are regular days.
DayOfMonth dayOfMonth(Date date) {
    // The last day of a shorter month stays a regular day: 30 April gives 30 and 28 February gives
    // 28.
    const int day = Calendar::current().component(CalendarComponent::day, date);
    return day >= 31 ? DayOfMonth::endOfMonth() : DayOfMonth::regularDay(day);
}

/// Active, signature missing twice, awaiting further processing twice; the standing-orders list
/// counts the same states as active.
constexpr std::array<int, 5> activeStateIds{40, 31, 30, 20, 25};
constexpr int pausedStateId = 901;

// An absent state matches no id.
bool hasStateId(const std::optional<PaymentState>& state, int id) { return state && state->id == id; }

} // namespace

// The other dates start from firstPossibleExecutionDate, so it has to be initialised before them.
// The loaders copy what they need from services before it is moved into services_; the body must
// use services_ from then on. The change handlers are attached in the body, so the initial values
// trigger no request.
StandingOrdersViewModel::StandingOrdersViewModel(std::shared_ptr<DeleteStandingOrderProvider> deletion,
                                                 Services services)
    : standingOrderDetailsProvider(std::make_shared<StandingOrderDetailsProvider>(
          standingOrderConfigurationOn<StandingOrderDetailsProvider>(services.scheduler),
          [payments = services.payments](const OrderIds& ids) {
              return client(payments)->getStandingOrder(ids.first, ids.second);
          }))
    , standingOrdersProvider(std::make_shared<StandingOrdersProvider>(
          standingOrderConfigurationOn<StandingOrdersProvider>(services.scheduler),
          [payments = services.payments](const StandingOrderRequest& request) {
              const auto& [body, identifier] = request;
              // The identifier alone separates the two cases: without one a new order is
              // submitted, with one the existing order is updated.
              if (!identifier)
                  return client(payments)->submitStandingOrder(body);
              return client(payments)->updateStandingOrder(
                  StandingOrderUpdateRequestBody(body.paymentType(), body, *identifier));
          }))
    , deleteStandingOrderProvider(deletion ? std::move(deletion) : makeDeleteProvider(services))
    , recurringEventsProvider(std::make_shared<RecurringEventsProvider>(
          standingOrderConfigurationOn<RecurringEventsProvider>(services.scheduler),
          [payments = services.payments](const StandingOrderRecurringEventsRequest& request) {
              return client(payments)->getRecurringEvents(request);
          }))
    , firstPossibleExecutionDate(this, services.now ? services.now() : Date::now())
    , lastPossibleExecutionDate(this, firstPossibleExecutionDate.peek())
    , monthlyRepetitionDetails(this, dayOfMonth(firstPossibleExecutionDate.peek()))
    , endOfExecutionDate(this, firstPossibleExecutionDate.peek())
    , eventRangeBeginDate(this, firstPossibleExecutionDate.peek())
    , services_(std::move(services)) {
    // The dependent values are corrected first, so the request at the end carries the new end date
    // and day. Moving the start to the 15th also sets the day to 15, unless the user has picked a
    // day.
    eventRangeBeginDate.setDidSet([this](const Date&) {
        alignEndDateWithBeginDate();
        if (!dayOfMonthChangedByUser)
            updateDayOfMonthFromBeginDate();
        if (isStandingOrder.peek())
            requestRecurringEvents();
    });
    // Dates that are already there are kept, so switching the standing order off and on again does
    // not ask anew.
    isStandingOrder.setDidSet([this](const bool&) {
        if (isStandingOrder.peek() && nextExecutionDates.peek().empty())
            requestRecurringEvents();
    });
    // A paused order may rightly have no dates, so the warning about missing dates is withdrawn
    // when the pause is switched on.
    isStandingOrderSuspended.setDidSet([this](const bool&) {
        if (isStandingOrderSuspended.peek())
            invalidStandingOrderDetails = false;
    });
    // The stored range is the starting point for the selection. Copying it replaces what the user
    // selected before, even with nothing when no pause is stored.
    suspensionRangeBeginDate.setDidSet([this](const std::optional<Date>&) {
        selectedSuspensionBeginDate = suspensionRangeBeginDate.peek();
        requestRecurringEvents();
    });
    suspensionRangeEndDate.setDidSet([this](const std::optional<Date>&) {
        selectedSuspensionEndDate = suspensionRangeEndDate.peek();
        requestRecurringEvents();
    });
    // Shared by the properties whose change needs nothing but new dates. A property that enters
    // the request needs such a handler, or the preview would keep showing dates for the old value.
    const auto changed = [this] { requestRecurringEvents(); };
    repetition.setDidSet([changed](const EventFrequency&) { changed(); });
    monthlyRepetitionDetails.setDidSet([changed](const DayOfMonth&) { changed(); });
    weeklyRepetitionDetails.setDidSet([changed](const DayOfWeek&) { changed(); });
    weekendAndHolidayMode.setDidSet([changed](const NonWorkingDayExecution&) { changed(); });
    endOfExecution.setDidSet([changed](const ExecutionEnd&) { changed(); });
    endOfExecutionDate.setDidSet([changed](const Date&) { changed(); });
    numberOfExecutions.setDidSet([changed](const std::int64_t&) { changed(); });
    selectedSuspensionBeginDate.setDidSet([changed](const std::optional<Date>&) { changed(); });
    selectedSuspensionEndDate.setDidSet([changed](const std::optional<Date>&) { changed(); });
    // Without a scheduler the answers arrive on the main queue, where the properties feed the
    // view.
    observeRecurringEvents(services_.scheduler ? services_.scheduler : MainQueue::scheduler());
}

void StandingOrdersViewModel::observeRecurringEvents(const SchedulerPtr& queue) {
    // The subscriptions end with the model, so a late answer finds nobody.
    auto& loader = *recurringEventsProvider;
    loader.output.publisher()
        .receiveOn(queue)
        .sink([this](const std::optional<StandingOrderRecurringEventsResponse>& answer) {
            isUpdatingRecurringEvents = false;
            nextExecutionDates = answer ? answer->executionDates : std::vector<Date>{};
            // An answer without dates marks the order invalid only if it is not paused: no dates
            // and no pause gives true, no dates with a pause gives false. When the output is
            // merely cleared, the flag keeps its value.
            if (answer)
                invalidStandingOrderDetails = answer->executionDates.empty() && !isStandingOrderSuspended.peek();
        })
        .store(cancellables);
    loader.error.publisher()
        .receiveOn(queue)
        .sink([this](const std::optional<Error>& error) {
            // The publisher also reports that there is no error, which must not wipe the dates.
            if (!error)
                return;
            isUpdatingRecurringEvents = false;
            nextExecutionDates = std::vector<Date>{};
            // A failed request says nothing about the order itself, so it must not raise the
            // warning about missing dates.
            invalidStandingOrderDetails = false;
        })
        .store(cancellables);
    loader.isLoading.publisher()
        .receiveOn(queue)
        .sink([this](const bool& loading) { recurringEventsAreLoading = loading; })
        .store(cancellables);
}

StandingOrdersViewModel::~StandingOrdersViewModel() = default;

// The meaning of the text depends on the frequency: a fixed word for daily, the weekday's raw
// value for weekly and biweekly, otherwise the day, such as "15", or "END_OF_MONTH".
// applyFrequency reads the weekday and day forms back, so the two have to change together.
std::string StandingOrdersViewModel::eventFrequencyPreference() const {
    const auto frequency = repetition.peek();
    if (frequency == EventFrequency::daily)
        return "ALL_BUSINESS_DAYS";
    if (isWeekly(frequency))
        return std::string(rawValue(weeklyRepetitionDetails.peek()));
    const auto& day = monthlyRepetitionDetails.peek();
    return day.isEndOfMonth() ? "END_OF_MONTH" : std::to_string(*day.day());
}

// The form keeps its end date when another end rule is chosen; here it is left out so that the
// request does not carry two rules.
std::optional<Date> StandingOrdersViewModel::eventRangeEndDate() const {
    if (endOfExecution.peek() != ExecutionEnd::date)
        return std::nullopt;
    return endOfExecutionDate.peek();
}

std::optional<std::int64_t> StandingOrdersViewModel::eventRangeNumberOfExecutions() const {
    if (endOfExecution.peek() != ExecutionEnd::executions)
        return std::nullopt;
    return numberOfExecutions.peek();
}

// The preview cannot begin before the first possible date. An order that started on 1 March with a
// first possible date of 10 May asks from 10 May, while the submitted data keeps 1 March.
Date StandingOrdersViewModel::recurringEventsBeginDate() const {
    const auto first = firstPossibleExecutionDate.peek();
    return first > eventRangeBeginDate.peek() ? first : eventRangeBeginDate.peek();
}

Date StandingOrdersViewModel::earliestEndDate() const { return recurringEventsBeginDate(); }

// A pause lasts at least until the day after its start: a start on 10 May gives 11 May. If the
// calendar yields no date, the start itself is used.
Date StandingOrdersViewModel::earliestSuspensionEndDate() const {
    const auto base = selectedSuspensionBeginDate.peek().value_or(firstPossibleExecutionDate.peek());
    return Calendar::current().date(CalendarComponent::day, 1, base).value_or(base);
}

// Does more than read: a pause without a chosen start gets the first possible date. That
// assignment fires the property's handler, which requests dates again; the nested round finds a
// start and assigns nothing, so it goes no deeper.
std::optional<Date> StandingOrdersViewModel::requestedSuspensionBeginDate() {
    if (!isStandingOrderSuspended.peek())
        return std::nullopt;
    if (!selectedSuspensionBeginDate.peek())
        selectedSuspensionBeginDate = firstPossibleExecutionDate.peek();
    return selectedSuspensionBeginDate.peek();
}

bool StandingOrdersViewModel::isActiveStandingOrder() const {
    const auto& state = paymentState.peek();
    return state && std::ranges::find(activeStateIds, state->id) != activeStateIds.end();
}

StandingOrderRecurringEventsRequest StandingOrdersViewModel::recurringEventsRequest() {
    StandingOrderRecurringEventsRequest request{
        .eventFrequency = repetition.peek(),
        .eventRangeBeginDate = recurringEventsBeginDate(),
        .eventRangeEndDate = eventRangeEndDate(),
        .eventRangeNumberOfExecutions = eventRangeNumberOfExecutions(),
        .eventRangeEndPreference = endOfExecution.peek(),
        .eventRangeWeekendAndHolidayMode = weekendAndHolidayMode.peek(),
        .eventFrequencyPreference = eventFrequencyPreference(),
        .suspensionRangeBeginDate = std::nullopt,
        .suspensionRangeEndDate = std::nullopt,
    };
    request.suspensionRangeBeginDate = requestedSuspensionBeginDate();
    // A selected pause end is sent only while the pause is on; it may still be set from before.
    if (isStandingOrderSuspended.peek())
        request.suspensionRangeEndDate = selectedSuspensionEndDate.peek();
    return request;
}

// Fixes the pause start in the form before the data is built, unlike currentStandingOrderData,
// which leaves the form as it is.
StandingOrdersData StandingOrdersViewModel::standingOrdersData() {
    requestedSuspensionBeginDate();
    return currentStandingOrderData();
}

StandingOrdersData StandingOrdersViewModel::currentStandingOrderData() const {
    const auto& calendar = Calendar::current();
    const bool suspended = isStandingOrderSuspended.peek();
    StandingOrdersData data;
    data.eventFrequency = repetition.peek();
    data.eventFrequencyPreference = eventFrequencyPreference();
    auto& base = data.baseStandingOrderData;
    // Start and end are cut to the beginning of the day, so the time at which the form was opened
    // does not get into the data. The pause dates are passed on unchanged.
    base.eventRangeBeginDate = calendar.startOfDay(eventRangeBeginDate.peek());
    if (endOfExecution.peek() == ExecutionEnd::date)
        base.eventRangeEndDate = calendar.startOfDay(endOfExecutionDate.peek());
    base.eventRangeEndPreference = endOfExecution.peek();
    if (endOfExecution.peek() == ExecutionEnd::executions)
        base.eventRangeNumberOfExecutions = numberOfExecutions.peek();
    base.eventRangeWeekendAndHolidayMode = weekendAndHolidayMode.peek();
    base.eventRangeId = eventRangeId;
    if (suspended) {
        // Without a chosen pause start the pause begins on the first possible date; building the
        // data does not choose it for the form.
        base.suspensionRangeBeginDate =
            selectedSuspensionBeginDate.peek().value_or(firstPossibleExecutionDate.peek());
        base.suspensionRangeEndDate = selectedSuspensionEndDate.peek();
    }
    data.editability = editability.peek();
    return data;
}

// A new order starts on the first possible date, while an edited one keeps its own start. The end
// date is reset in both cases, so calling this after applyStandingOrderData would replace the
// loaded end date.
void StandingOrdersViewModel::setPossibleExecutionDates(Date first, Date last) {
    if (!updatingStandingOrder)
        eventRangeBeginDate = first;
    endOfExecutionDate = first;
    firstPossibleExecutionDate = first;
    lastPossibleExecutionDate = last;
}

void StandingOrdersViewModel::applyStandingOrderData(const StandingOrdersResponseData& data) {
    eventRangeId = data.eventRangeId;
    // The start date goes first because its handler changes the end date and the day of the month.
    // The stored values assigned below then win: with a start on 5 March and the preference "20"
    // the handler sets 5 and applyFrequency sets 20. In reverse order the day would end up as 5.
    eventRangeBeginDate = data.eventRangeBeginDate;
    applyFrequency(data.eventFrequency, data.eventFrequencyPreference);
    // Without a stored end date the fallback is computed from the start date assigned above.
    endOfExecutionDate = data.eventRangeEndDate.value_or(earliestEndDate());
    endOfExecution = data.eventRangeEndPreference.value_or(ExecutionEnd::indefinitely);
    numberOfExecutions = data.eventRangeNumberOfExecutions.value_or(1);
    weekendAndHolidayMode = data.eventRangeWeekendAndHolidayMode;
    // A stored pause start is what marks the order as paused. The flag is set before the range, so
    // the requests fired by the range already count the order as paused.
    isStandingOrderSuspended = data.suspensionRangeBeginDate.has_value();
    suspensionRangeBeginDate = data.suspensionRangeBeginDate;
    suspensionRangeEndDate = data.suspensionRangeEndDate;
    editability = data.editability;
}

// Takes the preference apart according to the frequency. For monthly kinds "15" gives day 15, "31"
// and "END_OF_MONTH" give the end of the month, and unreadable text leaves the day as it was. An
// unknown weekday becomes Monday.
void StandingOrdersViewModel::applyFrequency(EventFrequency frequency, const std::string& preference) {
    repetition = frequency;
    if (isWeekly(frequency)) {
        weeklyRepetitionDetails = dayOfWeek(preference).value_or(DayOfWeek::monday);
        return;
    }
    if (!isMonthly(frequency))
        return;
    std::int64_t day = 0;
    // from_chars does not accept a leading plus, so it is skipped here.
    const char* begin = preference.data() + (preference.starts_with('+') ? 1 : 0);
    const char* end = preference.data() + preference.size();
    const auto [stop, failure] = std::from_chars(begin, end, day);
    // One sign at most: from_chars would take a minus after the plus.
    const bool signAfterPlus = begin != preference.data() && begin != end && *begin == '-';
    if (!preference.empty() && begin != end && !signAfterPlus && failure == std::errc() && stop == end)
        monthlyRepetitionDetails =
            day >= 1 && day <= 30 ? DayOfMonth::regularDay(day) : DayOfMonth::endOfMonth();
    else if (preference == "END_OF_MONTH")
        monthlyRepetitionDetails = DayOfMonth::endOfMonth();
}

// Keeps the end date from lying before the start. With the end rule on a date, a start on 10 May
// leaves an end on 20 May alone but moves an end on 1 May to 10 May. Under the other end rules the
// later of the two is assigned as well, so the date is valid once that rule is chosen.
void StandingOrdersViewModel::alignEndDateWithBeginDate() {
    const auto begin = eventRangeBeginDate.peek();
    const auto end = endOfExecutionDate.peek();
    if (endOfExecution.peek() == ExecutionEnd::date && !(begin > end))
        return;
    endOfExecutionDate = begin >= end ? begin : end;
}

void StandingOrdersViewModel::updateDayOfMonthFromBeginDate() {
    monthlyRepetitionDetails = dayOfMonth(eventRangeBeginDate.peek());
}

// The callback runs on each change, even if no request follows. A new order then asks whenever it
// is a standing order; an edited order without a known state does not ask.
void StandingOrdersViewModel::requestRecurringEvents() {
    if (onSelectedSectionValue)
        onSelectedSectionValue();
    if (!isStandingOrder.peek())
        return;
    // An edited order asks only while active, or while paused with the pause switched off.
    if (updatingStandingOrder && !isActiveStandingOrder() &&
        (isStandingOrderSuspended.peek() || !hasStateId(paymentState.peek(), pausedStateId)))
        return;
    // Raised before the input is set, because the handlers for the answer and the error lower it
    // again.
    isUpdatingRecurringEvents = true;
    recurringEventsProvider->input = recurringEventsRequest();
}

// Discards the user's choice in favour of the stored pause start, or of the first possible date
// when none is stored.
void StandingOrdersViewModel::resetSelectedSuspensionBeginDate() {
    selectedSuspensionBeginDate = suspensionRangeBeginDate.peek().value_or(firstPossibleExecutionDate.peek());
    requestRecurringEvents();
}

// A stored pause end wins even while the pause is off. Without one, only a paused order gets a
// proposal: the day after the selected start, so 10 May leads to 11 May.
void StandingOrdersViewModel::resetSelectedSuspensionEndDate() {
    if (const auto stored = suspensionRangeEndDate.peek()) {
        selectedSuspensionEndDate = *stored;
        return;
    }
    if (!isStandingOrderSuspended.peek())
        return;
    const auto start = selectedSuspensionBeginDate.peek();
    std::optional<Date> end;
    if (start)
        end = Calendar::current().date(CalendarComponent::day, 1, *start);
    // Without a selected start, or if the calendar yields no next day, the current time serves as
    // the end, taken from the given clock if there is one.
    selectedSuspensionEndDate = end.value_or(services_.now ? services_.now() : Date::now());
}

} // namespace hvk
