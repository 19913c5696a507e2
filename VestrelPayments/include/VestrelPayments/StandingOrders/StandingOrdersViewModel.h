#pragma once
// The standing-order part of the payment wizard: the schedule as the user set it (frequency, day,
// first execution, end, weekend rule, pause), whether an existing order is being changed, and the
// loaders that load, send and delete a standing order. The wizard drives it and reads it back.
//
// The future execution dates and the editing of the end and pause rules join it with the
// standing-order section; until then the schedule keeps what a loaded order or the defaults gave.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Bodies/StandingOrderRequestBody.h"
#include "VestrelPayments/Models/Orders/StandingOrderResponse.h"
#include "VestrelPayments/Models/Orders/SubmitPaymentResponse.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrderEnumerations.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrdersData.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

    /// Set by the wizard when its standing-order switch changes.
    Published<bool> isStandingOrder{this, false};
    Published<Date> firstPossibleExecutionDate;
    Published<std::optional<Date>> lastPossibleExecutionDate{this, std::nullopt};
    Published<EventFrequency> repetition{this, EventFrequency::monthly};
    Published<DayOfMonth> monthlyRepetitionDetails;
    Published<DayOfWeek> weeklyRepetitionDetails{this, DayOfWeek::monday};
    Published<NonWorkingDayExecution> weekendAndHolidayMode{this, NonWorkingDayExecution::before};
    Published<ExecutionEnd> endOfExecution{this, ExecutionEnd::indefinitely};
    Published<Date> endOfExecutionDate;
    Published<std::int64_t> numberOfExecutions{this, 1};
    Published<std::optional<PaymentState>> paymentState{this, std::nullopt};
    Published<bool> isStandingOrderSuspended{this, false};
    Published<std::optional<Date>> suspensionRangeBeginDate{this, std::nullopt};
    Published<std::optional<Date>> suspensionRangeEndDate{this, std::nullopt};
    Published<std::optional<Date>> selectedSuspensionBeginDate{this, std::nullopt};
    Published<std::optional<Date>> selectedSuspensionEndDate{this, std::nullopt};
    /// The first execution.
    Published<Date> eventRangeBeginDate;
    Published<std::optional<StandingOrdersData::Editability>> editability{this, std::nullopt};
    Published<bool> invalidStandingOrderDetails{this, false};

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
    /// The schedule as it is sent; changes nothing.
    StandingOrdersData currentStandingOrderData() const;

    /// The date range of the payment defaults: a new order starts on the first date.
    void setExecutionDateRange(Date first, Date last);
    /// A loaded standing order's schedule.
    void apply(const StandingOrdersResponseData& data);
    /// The frequency with its day read from the preference text.
    void applyFrequency(EventFrequency frequency, const std::string& preference);
    /// An end by date never lies before the first execution.
    void updateEndOfExecutionDate();
    /// The day of month follows the first execution.
    void updateMonthlyRepetitionDetails();
    /// Runs the owner's hook; the future dates themselves come with the standing-order section.
    void loadRecurringEvents();

private:
    Services services_;
};

} // namespace hvk
