#pragma once
// `OptionalDatePicker`: a form row for a date that may be unset (the transaction filter's
// bounds). Unset: the not-set text, which sets a date when tapped. Set: the formatted date over
// the platform date picker, and a button that clears it. The range may be open on either side.
#include "foundation/Date.h"
#include "ui/Binding.h"
#include "ui/View.h"
#include "ui/Views.h"

#include <optional>
#include <string>

namespace hvk {

struct OptionalDatePicker {
    Binding<std::optional<Date>> date;
    std::string title;
    std::string notSetTitle;
    std::optional<Date> firstPossibleDate;
    std::optional<Date> lastPossibleDate;

    OptionalDatePicker(Binding<std::optional<Date>> date, std::string title, std::string notSetTitle,
                       std::optional<Date> firstPossibleDate, std::optional<Date> lastPossibleDate);

    /// The dates the picker offers. A first date after the last one is read as the last one, so
    /// the range is never empty.
    DateRange selectableRange() const;
    /// What the picker shows and writes: `date`, else the last possible date, else now.
    Binding<Date> pickerSelection() const;
    /// The date a tap on the not-set text stores: the last possible date, else now.
    Date dateWhenSet() const;

    /// A day typed outside the range is stored as the nearest allowed one, and the row says so.
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
