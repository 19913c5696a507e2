#pragma once
// The question on which days a planned schedule executes (POST "standing-orders/recurring-events"),
// flat, and its answer: the execution dates.
#include "VestrelPayments/Models/StandingOrders/StandingOrderEnumerations.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct StandingOrderRecurringEventsRequest {
    EventFrequency eventFrequency;
    Date eventRangeBeginDate;
    std::optional<Date> eventRangeEndDate;
    std::optional<std::int64_t> eventRangeNumberOfExecutions;
    std::optional<ExecutionEnd> eventRangeEndPreference;
    NonWorkingDayExecution eventRangeWeekendAndHolidayMode;
    /// The same day preference as the schedule's.
    std::string eventFrequencyPreference;
    std::optional<Date> suspensionRangeBeginDate;
    std::optional<Date> suspensionRangeEndDate;

    using R = StandingOrderRecurringEventsRequest;
    static constexpr auto codingKeys =
        json::keys(json::key("eventFrequency", &R::eventFrequency),
                   json::key("eventRangeBeginDate", &R::eventRangeBeginDate),
                   json::key("eventRangeEndDate", &R::eventRangeEndDate),
                   json::key("eventRangeNumberOfExecutions", &R::eventRangeNumberOfExecutions),
                   json::key("eventRangeEndPreference", &R::eventRangeEndPreference),
                   json::key("eventRangeWeekendAndHolidayMode", &R::eventRangeWeekendAndHolidayMode),
                   json::key("eventFrequencyPreference", &R::eventFrequencyPreference),
                   json::key("suspensionRangeBeginDate", &R::suspensionRangeBeginDate),
                   json::key("suspensionRangeEndDate", &R::suspensionRangeEndDate));
};

struct StandingOrderRecurringEventsResponse {
    std::vector<Date> executionDates;

    static constexpr auto codingKeys =
        json::keys(json::key("executionDates", &StandingOrderRecurringEventsResponse::executionDates));
};

} // namespace hvk
