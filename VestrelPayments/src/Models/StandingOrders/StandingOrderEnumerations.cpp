/*
 * Supplies the selectable days of the month and the localized titles of the standing order
 * options. The enum titles return references to the localized texts and have a fallback for values
 * that match no case; the title of a day of the month is built on each call.
 */
#include "VestrelPayments/Models/StandingOrders/StandingOrderEnumerations.h"

#include "VestrelCore/L10n/L10n.h"

namespace hvk {

// The parameter carries no data; its type alone selects this overload. The list is built at the
// first call and shared afterwards.
const std::vector<DayOfMonth>& allCases(std::type_identity<DayOfMonth>) {
    // Day 31 is not offered: the end of the month stands in for it.
    static const std::vector<DayOfMonth> days = [] {
        std::vector<DayOfMonth> list;
        // Passes 1 to 30 add numbered days and pass 31 adds the end of the month, so the list has
        // 31 entries with the end of the month last.
        for (std::int64_t day = 1; day <= 31; ++day)
            list.push_back(day <= 30 ? DayOfMonth::regularDay(day) : DayOfMonth::endOfMonth());
        return list;
    }();
    return days;
}

const std::string& localizedTitle(EventFrequency frequency) {
    // Leaving out a `default` lets the compiler warn when a new enumerator has no title. The
    // return after the switch serves values outside the enumerators and gives the monthly text.
    switch (frequency) {
    case EventFrequency::daily:
        return L10n::payment_wizard_standing_order_daily();
    case EventFrequency::weekly:
        return L10n::payment_wizard_standing_order_weekly();
    case EventFrequency::biweekly:
        return L10n::payment_wizard_standing_order_bi_weekly();
    case EventFrequency::monthly:
        return L10n::payment_wizard_standing_order_every_month();
    case EventFrequency::bimonthly:
        return L10n::payment_wizard_standing_order_bi_monthly();
    case EventFrequency::quarterly:
        return L10n::payment_wizard_standing_order_every_three_months();
    case EventFrequency::semiAnnually:
        return L10n::payment_wizard_standing_order_every_six_months();
    case EventFrequency::annually:
        return L10n::payment_wizard_standing_order_every_year();
    }
    return L10n::payment_wizard_standing_order_every_month();
}

// Two-way choice: whatever is not `before` gets the "after" text, including an enumerator added
// later.
const std::string& localizedTitle(NonWorkingDayExecution execution) {
    return execution == NonWorkingDayExecution::before ? L10n::payment_wizard_standing_order_execute_before()
                                                       : L10n::payment_wizard_standing_order_execute_after();
}

const std::string& localizedTitle(ExecutionEnd end) {
    switch (end) {
    case ExecutionEnd::date:
        return L10n::payment_wizard_standing_order_valid_until_date();
    case ExecutionEnd::executions:
        return L10n::payment_wizard_standing_order_valid_until_number_of_repetitions();
    case ExecutionEnd::indefinitely:
        return L10n::payment_wizard_standing_order_valid_until_cancelled();
    }
    // Reached only by a value that matches no case; it reads like an order without an end.
    return L10n::payment_wizard_standing_order_valid_until_cancelled();
}

// Has cases for Monday to Friday only, and any other value is titled Monday.
const std::string& localizedTitle(DayOfWeek day) {
    switch (day) {
    case DayOfWeek::monday:
        return L10n::payment_wizard_standing_order_monday();
    case DayOfWeek::tuesday:
        return L10n::payment_wizard_standing_order_tuesday();
    case DayOfWeek::wednesday:
        return L10n::payment_wizard_standing_order_wednesday();
    case DayOfWeek::thursday:
        return L10n::payment_wizard_standing_order_thursday();
    case DayOfWeek::friday:
        return L10n::payment_wizard_standing_order_friday();
    }
    return L10n::payment_wizard_standing_order_monday();
}

// Returns by value, unlike the other titles, because the number's text is made here: day 15 gives
// "15". A day without a number gets the "last day" text.
std::string localizedTitle(const DayOfMonth& day) {
    if (const auto number = day.day())
        return std::to_string(*number);
    return L10n::payment_wizard_standing_order_last_day();
}

} // namespace hvk
