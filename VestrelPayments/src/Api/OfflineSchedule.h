#pragma once
// The execution dates of a standing order's schedule, as the demo bank works them out: the day
// its frequency and day preference name, moved to the working day before or after when it falls
// on a weekend or a Swiss bank holiday, from the later of its begin and today, until its end, and
// none while it is suspended.
#include "VestrelPayments/Models/Bodies/StandingOrderRecurringEvents.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <cstddef>
#include <vector>

namespace hvk::offlinedemo {

/// Not a Saturday, a Sunday or a bank holiday (New Year, 2 January, Good Friday, Easter Monday,
/// Ascension, Whit Monday, 1 August, Christmas, St Stephen's) in the calendar's time zone.
bool isWorkingDay(Date day, const Calendar& calendar);

/// At most `limit` dates, in order, none before the start of `today`; an unknown day preference
/// gives none.
std::vector<Date> executionDates(const StandingOrderRecurringEventsRequest& schedule, Date today,
                                 std::size_t limit, const Calendar& calendar = Calendar::current());

} // namespace hvk::offlinedemo
