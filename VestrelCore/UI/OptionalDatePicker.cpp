/*
 * Edits an optional date through a picker that needs a plain one. `pickerSelection` bridges the
 * two by putting `dateWhenSet` in place of an empty value, and `selectableRange` bounds the
 * picker. `body` picks the form of the row by whether `date` holds a value, so a tap, a pick or a
 * clear changes the row just by writing the binding. A separate view state remembers a pick
 * outside the range, which adds a note after the row.
 */
#include "VestrelCore/UI/OptionalDatePicker.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"

#include <utility>

namespace hvk {

OptionalDatePicker::OptionalDatePicker(Binding<std::optional<Date>> date, std::string title, std::string notSetTitle,
                                       std::optional<Date> firstPossibleDate, std::optional<Date> lastPossibleDate)
    : date(std::move(date))
    , title(std::move(title))
    , notSetTitle(std::move(notSetTitle))
    , firstPossibleDate(firstPossibleDate)
    , lastPossibleDate(lastPossibleDate) {}

DateRange OptionalDatePicker::selectableRange() const {
    auto first = firstPossibleDate;
    // Applies only when both bounds are given: with first 10 May and last 3 May the range becomes
    // the single day 3 May. A missing bound leaves its side open.
    if (first && lastPossibleDate && *first > *lastPossibleDate)
        first = lastPossibleDate;
    return DateRange{first, lastPossibleDate};
}

Date OptionalDatePicker::dateWhenSet() const {
    return lastPossibleDate.value_or(Date::now());
}

Binding<Date> OptionalDatePicker::pickerSelection() const {
    auto self = *this;
    // The getter reads `date` anew at each call, through a copy of this struct, so the binding can
    // outlive the struct. The setter can only store a date; going back to unset is left to the
    // clear button.
    return Binding<Date>([self] { return self.date.get().value_or(self.dateWhenSet()); },
                         [date = date](Date picked) { date.set(picked); });
}

AnyView OptionalDatePicker::body(ViewContext& cx) const {
    auto& typedOutside = cx.state<std::optional<Date>>(std::nullopt);
    // Only records whether the note is due; the date itself is written through `pickerSelection`.
    auto onPick = [typedOutside, range = selectableRange()](const Date& picked) {
        const auto& calendar = sharedGregorianCalendar();
        // Whole days are compared, so the time of day in a bound does not matter: with a first
        // date of 5 May 15:00, a pick of 5 May 09:00 counts as inside.
        const auto day = calendar.startOfDay(picked);
        const bool outside = (range.from && day < calendar.startOfDay(*range.from)) ||
                             (range.through && day > calendar.startOfDay(*range.through));
        const auto now = outside ? std::optional<Date>(picked) : std::nullopt;
        // Written only on a change, so a pick inside the range with nothing recorded leaves the
        // state untouched.
        if (typedOutside.get() != now)
            typedOutside.set(now);
    };
    std::vector<AnyView> row{Text(title), Spacer()};
    if (const auto current = date.get()) {
        const auto formatted = shortDateText(*current);
        row.push_back(
            ZStack({.alignment = Alignment::trailing},
                   {
                       // Reserves the width of the widest date text.
                       Text("99-99-9999").hidden(),
                       // Drawn behind the texts (destination-over on an opaque row: unseen), it still
                       // takes the taps that open it. Its own date text is clear: a browser draws it
                       // even under a near-zero opacity, a ghost beside the formatted date.
                       DatePicker(std::string(), pickerSelection(), selectableRange(),
                                  DatePickerComponents::date, std::move(onPick))
                           .foregroundColor(Color::clear)
                           .opacity(0.011)
                           // Untitled under the row's title: the reader calls it by that title.
                           .accessibilityLabel(title),
                       Text(formatted)
                           .transformElements([](Element& e) { e.setAttribute("monospacedDigit", "true"); })
                           .allowsHitTesting(false),
                   })
                .accessibilityLabel(formatted));
        row.push_back(Button([date = date] { date.set(std::nullopt); },
                             assetImage(Asset::Icons::Actions::Clear::inverted20)));
    } else {
        row.push_back(Text(notSetTitle)
                          .foregroundColor(ColorAssets::typographyTextSecondary())
                          .onTapGesture([self = *this] { self.date.set(self.dateWhenSet()); }));
    }
    auto shown = HStack({.alignment = VAlign::center}, std::move(row))
                     .foregroundStyle(ColorAssets::typographyText())
                     .background(ColorAssets::backgroundSurface());
    const auto& current = date.get();
    // The note names both the typed day and the stored one, so it needs both. For a range ending
    // 10 May and a typed 15 May, it names 15 May and the day now in `date`.
    if (!typedOutside.get() || !current)
        return shown;
    // Side by side in the fragment, not in a stack: a name given to the row stays on the picker.
    return Group({shown, Text(L10n::generic_date_nearest_taken(dayMonthYearText(*typedOutside.get()),
                                                               dayMonthYearText(*current)))
                             .font(Typography::bodyRegularXS())
                             .foregroundColor(ColorAssets::semanticWarning500())
                             .accessibilityIdentifier("date_picker_nearest_day_taken")});
}

} // namespace hvk
