/*
 * Counts back from an end date by the chosen period in the shared UTC calendar, then cuts the
 * result to the start of its day. When a calendar step yields no date, the end date itself is
 * returned or cut instead.
 */
#include "VestrelCore/Models/ChartPeriod.h"

#include "VestrelCore/Extensions/DateExtensions.h"

namespace hvk {

namespace {

std::optional<Date> periodStart(ChartPeriod period, Date end, const Calendar& calendar) {
    switch (period) {
    case ChartPeriod::yearToDate:
        // Strictly before: at exactly 1 January 00:00 the period is the whole previous year.
        return calendar.previousDate(1, 1, end);
    case ChartPeriod::oneMonth:
        return calendar.date(CalendarComponent::month, -1, end);
    case ChartPeriod::threeMonths:
        return calendar.date(CalendarComponent::month, -3, end);
    case ChartPeriod::oneYear:
        return calendar.date(CalendarComponent::year, -1, end);
    // Five years, as the "5Y" label says: 10 May 2024 leads to 10 May 2019.
    case ChartPeriod::maximum:
        return calendar.date(CalendarComponent::year, -5, end);
    }
    return std::nullopt;
}

} // namespace

Date startDate(ChartPeriod period, Date endingAt) {
    const Calendar& calendar = sharedUtcCalendar();
    const Date start = periodStart(period, endingAt, calendar).value_or(endingAt);
    return calendar.date(0, 0, 0, start).value_or(endingAt);
}

} // namespace hvk
