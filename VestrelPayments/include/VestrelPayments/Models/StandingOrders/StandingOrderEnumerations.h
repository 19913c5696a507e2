#pragma once
// The choices of a standing order's schedule, which are also the options of its pickers: how
// often it runs, what happens on a non-working day, how it ends, the weekday and the day of the
// month. Server codes are matched exactly and case-sensitively.
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hvk {

enum class EventFrequency { daily, weekly, biweekly, monthly, bimonthly, quarterly, semiAnnually, annually };
enum class NonWorkingDayExecution { before, after };
enum class ExecutionEnd { date, executions, indefinitely };
/// Only the working days; its raw value is the day preference of weekly orders.
enum class DayOfWeek { monday, tuesday, wednesday, thursday, friday };

inline constexpr std::array allEventFrequencies{EventFrequency::daily,     EventFrequency::weekly,
                                                EventFrequency::biweekly,  EventFrequency::monthly,
                                                EventFrequency::bimonthly, EventFrequency::quarterly,
                                                EventFrequency::semiAnnually, EventFrequency::annually};
inline constexpr std::array allNonWorkingDayExecutions{NonWorkingDayExecution::before, NonWorkingDayExecution::after};
inline constexpr std::array allExecutionEnds{ExecutionEnd::date, ExecutionEnd::executions, ExecutionEnd::indefinitely};
inline constexpr std::array allDaysOfWeek{DayOfWeek::monday, DayOfWeek::tuesday, DayOfWeek::wednesday,
                                          DayOfWeek::thursday, DayOfWeek::friday};

inline constexpr const auto& allCases(std::type_identity<EventFrequency>) {
    return allEventFrequencies;
}
inline constexpr const auto& allCases(std::type_identity<NonWorkingDayExecution>) {
    return allNonWorkingDayExecutions;
}
inline constexpr const auto& allCases(std::type_identity<ExecutionEnd>) {
    return allExecutionEnds;
}
inline constexpr const auto& allCases(std::type_identity<DayOfWeek>) {
    return allDaysOfWeek;
}

/// A regular day of the month (1 to 30 are offered) or the last day of the month.
class DayOfMonth {
public:
    /// The first day; what an empty binding reads.
    DayOfMonth()
        : day_(1) {}
    static DayOfMonth regularDay(std::int64_t day) { return DayOfMonth(day); }
    static DayOfMonth endOfMonth() { return DayOfMonth(std::nullopt); }

    bool isEndOfMonth() const { return !day_; }
    /// The day of a regular day; none for the end of the month.
    std::optional<std::int64_t> day() const { return day_; }

    friend bool operator==(const DayOfMonth&, const DayOfMonth&) = default;

private:
    explicit DayOfMonth(std::optional<std::int64_t> day)
        : day_(day) {}
    std::optional<std::int64_t> day_;
};

/// The days 1 to 30 and then the end of the month; built once.
const std::vector<DayOfMonth>& allCases(std::type_identity<DayOfMonth>);

/// The picker texts, looked up once per process; a regular day is its digits.
const std::string& localizedTitle(EventFrequency frequency);
const std::string& localizedTitle(NonWorkingDayExecution execution);
const std::string& localizedTitle(ExecutionEnd end);
const std::string& localizedTitle(DayOfWeek day);
std::string localizedTitle(const DayOfMonth& day);

constexpr std::string_view rawValue(DayOfWeek day) {
    constexpr std::array texts{"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY"};
    return texts[static_cast<std::size_t>(day)];
}
/// Exact and case-sensitive: "SATURDAY" or "Monday" give none.
constexpr std::optional<DayOfWeek> dayOfWeek(std::string_view rawValue) {
    for (const auto day : allDaysOfWeek)
        if (hvk::rawValue(day) == rawValue)
            return day;
    return std::nullopt;
}

} // namespace hvk

template <> struct std::hash<hvk::DayOfMonth> {
    std::size_t operator()(const hvk::DayOfMonth& day) const noexcept {
        return day.day() ? std::hash<std::int64_t>{}(*day.day()) : static_cast<std::size_t>(-1);
    }
};

template <> struct hvk::json::RawValues<hvk::EventFrequency> {
    using enum hvk::EventFrequency;
    static constexpr std::array cases{
        std::pair{daily, std::string_view("DAILY")},         std::pair{weekly, std::string_view("WEEKLY")},
        std::pair{biweekly, std::string_view("BIWEEKLY")},   std::pair{monthly, std::string_view("MONTHLY")},
        std::pair{bimonthly, std::string_view("BIMONTHLY")}, std::pair{quarterly, std::string_view("QUARTERLY")},
        std::pair{semiAnnually, std::string_view("SEMI_ANNUALLY")}, std::pair{annually, std::string_view("ANNUALLY")},
    };
};

template <> struct hvk::json::RawValues<hvk::NonWorkingDayExecution> {
    static constexpr std::array cases{std::pair{hvk::NonWorkingDayExecution::before, std::string_view("BEFORE")},
                                      std::pair{hvk::NonWorkingDayExecution::after, std::string_view("AFTER")}};
};

template <> struct hvk::json::RawValues<hvk::ExecutionEnd> {
    using enum hvk::ExecutionEnd;
    static constexpr std::array cases{std::pair{date, std::string_view("DATE")},
                                      std::pair{executions, std::string_view("EXECUTIONS")},
                                      std::pair{indefinitely, std::string_view("INDEFINITELY")}};
};
