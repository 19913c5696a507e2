#pragma once
// The demo bank's shipped planned payments are an example made on a given day. Each answer that
// names them moves their days forward by the same whole days, so that the earliest is not before
// the device's day and their order and spacing stay as shipped. The payments and the standing
// orders waiting for approval move alike, each list by its own earliest day.
#include "VestrelPayments/Models/Lists/PaymentsListResponses.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>

namespace hvk::offlinedemo {

/// The whole days from the earliest planned day of `shipped` to `today`; none while that day has
/// not passed or the list names no day.
int pendingShift(const PaymentsResponse& shipped, Date today, const Calendar& calendar = Calendar::current());
/// The same for the shipped payments waiting for approval, which move by their own earliest day.
int pendingShift(const PaymentsToAuthoriseResponse& shipped, Date today,
                 const Calendar& calendar = Calendar::current());

/// The same for the shipped standing orders waiting for approval, by their own earliest first day.
int pendingShift(const StandingOrdersToAuthoriseResponse& shipped, Date today,
                 const Calendar& calendar = Calendar::current());

/// `day` moved forward by `days` whole days in the calendar.
Date movedBy(Date day, int days, const Calendar& calendar = Calendar::current());
std::optional<Date> movedBy(const std::optional<Date>& day, int days, const Calendar& calendar = Calendar::current());

/// The list with each row's day moved forward by `days`.
PaymentsResponse movedBy(PaymentsResponse shipped, int days, const Calendar& calendar = Calendar::current());
PaymentsToAuthoriseResponse movedBy(PaymentsToAuthoriseResponse shipped, int days,
                                    const Calendar& calendar = Calendar::current());
StandingOrdersToAuthoriseResponse movedBy(StandingOrdersToAuthoriseResponse shipped, int days,
                                          const Calendar& calendar = Calendar::current());

} // namespace hvk::offlinedemo
