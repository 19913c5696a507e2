#pragma once
// The recurrence data of a standing order as the server returns it, flat in its own object. The
// standing-order screens read it; the frequency, end and non-working-day choices are kept as the
// server's raw texts and the editability as the server's object until those screens read them.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "foundation/Date.h"
#include "json/Coding.h"
#include "json/JSONValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hvk {

struct StandingOrdersResponseData {
    std::string eventFrequency;
    std::string eventFrequencyPreference;
    Date eventRangeBeginDate;
    std::optional<Date> eventRangeEndDate;
    std::optional<std::string> eventRangeEndPreference;
    std::optional<std::int64_t> eventRangeNumberOfExecutions;
    std::string eventRangeWeekendAndHolidayMode;
    std::optional<std::string> eventRangeId;
    std::optional<JSONValue> editability; // as sent; null counts as absent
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
