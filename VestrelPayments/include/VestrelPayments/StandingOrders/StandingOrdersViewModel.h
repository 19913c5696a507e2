#pragma once
// The standing-order part of the payment wizard: the schedule as the user set it (frequency, day,
// first execution, end, weekend rule, pause), whether an existing order is being changed, the
// loaders that load, send and delete a standing order, and the future execution dates that the
// back-end computes for the schedule: every change of a rule asks for them again. The wizard
// drives it and reads it back; the standing-order sections bind to it.
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRecurringEvents.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRequestBody.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrderEnumerations.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrdersData.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct VeslApiPaymentsProtocol;

class StandingOrdersViewModel : public ObservableObject {
public:
    /// (payment id, order id).
    using OrderIds = std::pair<std::string, std::string>;
    using StandingOrderDetailsProvider = Provider<OrderIds, StandingOrderResponse>;
    /// A body with the identifier of the standing order it changes; none: a new one.
    using StandingOrderRequest = std::pair<StandingOrderRequestBody, std::optional<PaymentIdentifier>>;
    using StandingOrdersProvider = Provider<StandingOrderRequest, SubmitPaymentResponse>;
    using DeleteStandingOrderProvider = Provider<OrderIds, Void>;
    using RecurringEventsProvider = Provider<StandingOrderRecurringEventsRequest, StandingOrderRecurringEventsResponse>;

    /// Where the loads go: the payments client of the container unless given, delivered on the
    /// main queue unless a scheduler is given.
    struct Services {
        std::shared_ptr<const VeslApiPaymentsProtocol> payments;
        SchedulerPtr scheduler;
        std::function<Date()> now;
    };

    /// With the shared deletion loader; none: one of its own.
    explicit StandingOrdersViewModel(
        std::shared_ptr<DeleteStandingOrderProvider> deleteStandingOrderProvider = nullptr,
        Services services = {});
    ~StandingOrdersViewModel() override;

    const std::shared_ptr<StandingOrderDetailsProvider> standingOrderDetailsProvider;
    /// POST "standing-orders" for a new standing order, PUT for one with an identifier.
    const std::shared_ptr<StandingOrdersProvider> standingOrdersProvider;
    const std::shared_ptr<DeleteStandingOrderProvider> deleteStandingOrderProvider;
    /// A future-dates query was handed over and neither its answer nor an error is back.
    Published<bool> isUpdatingRecurringEvents{this, false};
    const std::shared_ptr<RecurringEventsProvider> recurringEventsProvider;

    /// Set by the wizard when its standing-order switch changes.
    Published<bool> isStandingOrder{this, false};
    Published<Date> firstPossibleExecutionDate;
    Published<Date> lastPossibleExecutionDate;
    Published<EventFrequency> repetition{this, EventFrequency::monthly};
    Published<DayOfMonth> monthlyRepetitionDetails;
    Published<DayOfWeek> weeklyRepetitionDetails{this, DayOfWeek::monday};
    Published<NonWorkingDayExecution> weekendAndHolidayMode{this, NonWorkingDayExecution::before};
    Published<ExecutionEnd> endOfExecution{this, ExecutionEnd::indefinitely};
    Published<Date> endOfExecutionDate;
    Published<std::int64_t> numberOfExecutions{this, 1};
    /// Why the number-of-executions text reads as no count; the order is not sent then.
    Published<std::optional<NumberProblem>> numberOfExecutionsProblem{this, std::nullopt};
    Published<std::optional<PaymentState>> paymentState{this, std::nullopt};
    /// The future execution dates of the last answer.
    Published<std::vector<Date>> nextExecutionDates{this, {}};
    Published<bool> isStandingOrderSuspended{this, false};
    /// The pause stored on the server for a loaded order.
    Published<std::optional<Date>> suspensionRangeBeginDate{this, std::nullopt};
    Published<std::optional<Date>> suspensionRangeEndDate{this, std::nullopt};
    /// The pause chosen in the form.
    Published<std::optional<Date>> selectedSuspensionBeginDate{this, std::nullopt};
    Published<std::optional<Date>> selectedSuspensionEndDate{this, std::nullopt};
    /// The first execution.
    Published<Date> eventRangeBeginDate;
    Published<std::optional<StandingOrdersData::Editability>> editability{this, std::nullopt};
    /// Raised by the pause section when it moves a running pause's start; never by this model.
    Published<bool> adjustedDateBannerPresented{this, false};
    /// The rules give no execution date.
    Published<bool> invalidStandingOrderDetails{this, false};
    Published<bool> recurringEventsAreLoading{this, false};

    CancellableSet cancellables;
    std::optional<std::string> eventRangeId;
    /// The next execution as text, for the success summary; the wizard writes it.
    std::optional<std::string> nextExecutionDateDisplay;
    /// An existing standing order is open.
    bool updatingStandingOrder = false;
    /// The user picked the day of month: the first execution no longer moves it.
    bool dayOfMonthChangedByUser = false;
    /// The owner's hook, run whenever a repetition choice changes.
    std::function<void()> onSelectedSectionValue;

    /// "ALL_BUSINESS_DAYS", the weekday's raw value, the day of the month or "END_OF_MONTH".
    std::string eventFrequencyPreference() const;
    /// The end date with the end rule `date`, else none.
    std::optional<Date> eventRangeEndDate() const;
    /// The count with the end rule `executions`, else none.
    std::optional<std::int64_t> eventRangeNumberOfExecutions() const;
    /// The later of the first execution and the first possible date.
    Date recurringEventsBeginDate() const;
    Date earliestEndDate() const;
    /// The day after the chosen pause start (or the first possible date).
    Date earliestSuspensionEndDate() const;
    /// None unless paused; a missing pause start is first chosen as the first possible date.
    std::optional<Date> requestedSuspensionBeginDate();
    /// The loaded order is in one of the active states.
    bool isActiveStandingOrder() const;
    /// The future-dates query of the current rules (may choose the pause start, as above).
    StandingOrderRecurringEventsRequest recurringEventsRequest();
    /// The schedule as it is submitted (may choose the pause start, as above).
    StandingOrdersData standingOrdersData();
    /// The schedule as it is sent; changes nothing.
    StandingOrdersData currentStandingOrderData() const;

    /// The date range of the payment defaults: a new order starts on the first date.
    void setPossibleExecutionDates(Date first, Date last);
    void setExecutionDateRange(Date first, Date last) { setPossibleExecutionDates(first, last); }
    /// A loaded standing order's schedule.
    void applyStandingOrderData(const StandingOrdersResponseData& data);
    void apply(const StandingOrdersResponseData& data) { applyStandingOrderData(data); }
    /// The frequency with its day read from the preference text.
    void applyFrequency(EventFrequency frequency, const std::string& preference);
    /// The day of month follows the first execution.
    void updateDayOfMonthFromBeginDate();
    /// An end by date never lies before the first execution.
    void alignEndDateWithBeginDate();
    /// Runs the owner's hook and, in standing-order mode, asks for the future dates.
    void requestRecurringEvents();
    /// The stored pause start, else the first possible date.
    void resetSelectedSuspensionBeginDate();
    /// The stored pause end, else (paused) the day after the pause start.
    void resetSelectedSuspensionEndDate();

private:
    void observeRecurringEvents(const SchedulerPtr& queue);

    Services services_;
};

} // namespace hvk
