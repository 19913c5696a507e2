#pragma once
// The schedule of a standing order as the server returns it, flat in its own object. A code that
// matches none of its enumeration's raw values fails the record, also in an optional field.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "VestrelPayments/Models/StandingOrders/StandingOrdersData.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct StandingOrdersResponseData {
    EventFrequency eventFrequency{};
    std::string eventFrequencyPreference;
    Date eventRangeBeginDate;
    std::optional<Date> eventRangeEndDate;
    std::optional<ExecutionEnd> eventRangeEndPreference;
    std::optional<std::int64_t> eventRangeNumberOfExecutions;
    NonWorkingDayExecution eventRangeWeekendAndHolidayMode{};
    std::optional<std::string> eventRangeId;
    std::optional<StandingOrdersData::Editability> editability;
    std::optional<Date> suspensionRangeBeginDate;
    std::optional<Date> suspensionRangeEndDate;

    static constexpr auto codingKeys = json::keys(
        json::key("eventFrequency", &StandingOrdersResponseData::eventFrequency),
        json::key("eventFrequencyPreference", &StandingOrdersResponseData::eventFrequencyPreference),
        json::key("eventRangeBeginDate", &StandingOrdersResponseData::eventRangeBeginDate),
        json::key("eventRangeEndDate", &StandingOrdersResponseData::eventRangeEndDate),
        json::key("eventRangeEndPreference", &StandingOrdersResponseData::eventRangeEndPreference),
        json::key("eventRangeNumberOfExecutions", &StandingOrdersResponseData::eventRangeNumberOfExecutions),
        json::key("eventRangeWeekendAndHolidayMode",
                  &StandingOrdersResponseData::eventRangeWeekendAndHolidayMode),
        json::key("eventRangeId", &StandingOrdersResponseData::eventRangeId),
        json::key("editability", &StandingOrdersResponseData::editability),
        json::key("suspensionRangeBeginDate", &StandingOrdersResponseData::suspensionRangeBeginDate),
        json::key("suspensionRangeEndDate", &StandingOrdersResponseData::suspensionRangeEndDate));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::StandingOrdersResponseData>
    : hvk::payments_coding::FieldOrderDecoding<hvk::StandingOrdersResponseData> {};
