/*
 * Measures how many whole days a shipped list lies behind today and moves its rows forward by that
 * many. The `pendingShift` overloads hand their rows to `shiftOfRows`, the list overloads of
 * `movedBy` to `moveRows`. The shift has to be taken from the unmoved list, since a moved one
 * yields 0.
 */
#include "Api/OfflinePendingDays.h"

#include <utility>

namespace hvk::offlinedemo {
namespace {

template <class Row> int shiftOfRows(const std::vector<Row>& rows, Date today, const Calendar& calendar) {
    std::optional<Date> earliest;
    for (const auto& row : rows)
        if (row.executionDate && (!earliest || *row.executionDate < *earliest))
            earliest = row.executionDate;
    if (!earliest)
        return 0;
    // Both sides are cut to the start of their day, so the hour does not count: 10 March 18:00 to
    // 12 March 09:00 gives 2, not 1.
    const int behind =
        calendar.difference(CalendarComponent::day, calendar.startOfDay(*earliest), calendar.startOfDay(today));
    // An earliest day still ahead gives a negative difference, which becomes 0: lists never move
    // back.
    return behind > 0 ? behind : 0;
}

template <class Row> void moveRows(std::vector<Row>& rows, int days, const Calendar& calendar) {
    for (auto& row : rows)
        row.executionDate = movedBy(row.executionDate, days, calendar);
}

} // namespace

int pendingShift(const PaymentsResponse& shipped, Date today, const Calendar& calendar) {
    return shiftOfRows(shipped.payments, today, calendar);
}

int pendingShift(const PaymentsToAuthoriseResponse& shipped, Date today, const Calendar& calendar) {
    return shiftOfRows(shipped.payments, today, calendar);
}

int pendingShift(const StandingOrdersToAuthoriseResponse& shipped, Date today, const Calendar& calendar) {
    return shiftOfRows(shipped.standingOrders, today, calendar);
}

Date movedBy(Date day, int days, const Calendar& calendar) {
    if (days == 0)
        return day;
    // Keeps the day unmoved when the calendar yields no date.
    return calendar.date(CalendarComponent::day, days, day).value_or(day);
}

std::optional<Date> movedBy(const std::optional<Date>& day, int days, const Calendar& calendar) {
    if (!day)
        return std::nullopt;
    return movedBy(*day, days, calendar);
}

PaymentsResponse movedBy(PaymentsResponse shipped, int days, const Calendar& calendar) {
    moveRows(shipped.payments, days, calendar);
    return shipped;
}

PaymentsToAuthoriseResponse movedBy(PaymentsToAuthoriseResponse shipped, int days, const Calendar& calendar) {
    moveRows(shipped.payments, days, calendar);
    return shipped;
}

StandingOrdersToAuthoriseResponse movedBy(StandingOrdersToAuthoriseResponse shipped, int days,
                                          const Calendar& calendar) {
    moveRows(shipped.standingOrders, days, calendar);
    return shipped;
}

} // namespace hvk::offlinedemo
