/*
 * Edits a date binding within a range, with separate rules for what is shown and what is stored.
 * The constructor puts the limits in order, confinement() picks a range and a clamping binding
 * from the current date, and body() hands both to the platform picker. A small state beside the
 * picker remembers a day chosen outside the limits, so that a note can name it together with the
 * date stored. The read-only form returns before any of this.
 */
#include "VestrelCore/UI/CustomDatePicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ControlAccessibility.h"

#include <utility>

namespace hvk {

// The date text reads this->selectedDate because the parameter of that name has been moved from;
// it relies on the member being declared before displayedSelectedDate. Reversed limits collapse
// onto the first date: with first 10 March and last 5 March, last becomes 10 March.
CustomDatePicker::CustomDatePicker(std::string label, Binding<Date> selectedDate, Date firstPossibleDate,
                                   std::optional<Date> lastPossibleDate, bool isDisabled, bool showOutOfRangeDate)
    : selectedDate(std::move(selectedDate))
    , label(std::move(label))
    , firstPossibleDate(firstPossibleDate)
    , lastPossibleDate(lastPossibleDate)
    , isDisabled(isDisabled)
    , showOutOfRangeDate(showOutOfRangeDate)
    , displayedSelectedDate(dayMonthYearText(this->selectedDate.get())) {
    // The range is never empty and never reversed.
    if (this->lastPossibleDate && firstPossibleDate > *this->lastPossibleDate)
        this->lastPossibleDate = firstPossibleDate;
}

// Clamps on writing and not on reading, so an early date already stored is still shown as it is.
// The limit is captured by value, which lets the binding outlive this struct.
Binding<Date> CustomDatePicker::lowerClampingBinding() const {
    return selectedDate.onSet([first = firstPossibleDate](Date date) { return date < first ? first : date; });
}

// Without a last date every write passes unchanged.
Binding<Date> CustomDatePicker::upperClampingBinding() const {
    return selectedDate.onSet([last = lastPossibleDate](Date date) { return last && date > *last ? *last : date; });
}

// Opens the range on the side where the current date lies outside, so the picker can show it, and
// clamps writes on that same side. With limits 10 to 20 March and 5 March selected, the range has
// no lower end, and choosing 7 March stores 10 March. With 25 March selected the upper end is
// open, and choosing 22 March stores 20 March.
CustomDatePicker::Confinement CustomDatePicker::confinement() const {
    const DateRange normal{firstPossibleDate, lastPossibleDate};
    if (!showOutOfRangeDate)
        return {normal, selectedDate};
    // By calendar day: a date earlier on the first day still counts as in range.
    const auto& calendar = sharedGregorianCalendar();
    const auto selectedDay = calendar.startOfDay(selectedDate.get());
    if (selectedDay < calendar.startOfDay(firstPossibleDate))
        return {DateRange{std::nullopt, lastPossibleDate}, lowerClampingBinding()};
    if (lastPossibleDate && selectedDay > calendar.startOfDay(*lastPossibleDate))
        return {DateRange{firstPossibleDate, std::nullopt}, upperClampingBinding()};
    // Clamping still matters here because days were compared, not times. If the first date is 10
    // March 14:00, a write of 10 March 00:00 is on an allowed day but is stored as 14:00.
    return {normal, lowerClampingBinding()};
}

AnyView CustomDatePicker::body(ViewContext& cx) const {
    // The visible text was fixed at construction, while the spoken value is formatted from the
    // binding now.
    if (cx.environment(ReadOnlyKey{}))
        return accessibilityIgnoringChildren(HStack({.alignment = VAlign::center},
                                                    {
                                                        Text(label),
                                                        Spacer(),
                                                        Text(displayedSelectedDate),
                                                    }),
                                             L10n::payment_wizard_execution_date_voice(),
                                             longDateText(selectedDate.get()));
    auto [range, binding] = confinement();
    // A day typed outside the range is stored as the nearest allowed one: the row says so.
    auto& typedOutside = cx.state<std::optional<Date>>(std::nullopt);
    // Judges the picked day itself, not the stored result: with a last date of 20 March, picking
    // 25 March keeps 25 March for the note. A later pick inside the limits clears it.
    auto onPick = [typedOutside, first = firstPossibleDate, last = lastPossibleDate](const Date& picked) {
        const auto& calendar = sharedGregorianCalendar();
        const auto day = calendar.startOfDay(picked);
        const bool outside = day < calendar.startOfDay(first) || (last && day > calendar.startOfDay(*last));
        const auto now = outside ? std::optional<Date>(picked) : std::nullopt;
        // State is written on a real change alone, so repeated picks inside the range cause no
        // update.
        if (typedOutside.get() != now)
            typedOutside.set(now);
    };
    // `disabled(false)` leaves a surrounding disabled state as it is.
    auto picker = DatePicker(label, binding, range, DatePickerComponents::date, std::move(onPick))
                      .tint(ColorAssets::standardAccent500())
                      .disabled(isDisabled);
    if (!typedOutside.get())
        return picker;
    // Side by side in the fragment, not in a stack: a name given to the row stays on the picker.
    return Group({picker, Text(L10n::generic_date_nearest_taken(dayMonthYearText(*typedOutside.get()),
                                                                dayMonthYearText(selectedDate.get())))
                              .font(Typography::bodyRegularXS())
                              .foregroundColor(ColorAssets::semanticWarning500())
                              .accessibilityIdentifier("date_picker_nearest_day_taken")});
}

} // namespace hvk
