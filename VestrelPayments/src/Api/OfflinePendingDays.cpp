#include "Api/OfflinePendingDays.h"

#include <utility>

namespace hvk::offlinedemo {

int pendingShift(const PaymentsResponse& shipped, Date today, const Calendar& calendar) {
    std::optional<Date> earliest;
    for (const auto& row : shipped.payments)
        if (row.executionDate && (!earliest || *row.executionDate < *earliest))
            earliest = row.executionDate;
    if (!earliest)
        return 0;
    const int behind =
        calendar.difference(CalendarComponent::day, calendar.startOfDay(*earliest), calendar.startOfDay(today));
    return behind > 0 ? behind : 0;
}

Date movedBy(Date day, int days, const Calendar& calendar) {
    if (days == 0)
        return day;
    return calendar.date(CalendarComponent::day, days, day).value_or(day);
}

std::optional<Date> movedBy(const std::optional<Date>& day, int days, const Calendar& calendar) {
    if (!day)
        return std::nullopt;
    return movedBy(*day, days, calendar);
}

PaymentsResponse movedBy(PaymentsResponse shipped, int days, const Calendar& calendar) {
    for (auto& row : shipped.payments)
        row.executionDate = movedBy(row.executionDate, days, calendar);
    return shipped;
}

} // namespace hvk::offlinedemo
