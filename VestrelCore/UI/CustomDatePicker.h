#pragma once
// `CustomDatePicker`: the labelled day input of the forms, between a first and an optional last
// possible date. Disabled, read-only (below a view that sets `ReadOnlyKey`: label and date as
// text) or showing an out-of-range date unchanged, while every new choice lands in the range.
#include "foundation/Date.h"
#include "ui/Binding.h"
#include "ui/View.h"
#include "ui/Views.h"

#include <optional>
#include <string>

namespace hvk {

struct CustomDatePicker {
    Binding<Date> selectedDate;
    std::string label;
    Date firstPossibleDate;
    /// Absent: no upper limit. Never earlier than `firstPossibleDate`.
    std::optional<Date> lastPossibleDate;
    bool isDisabled = false;
    bool showOutOfRangeDate = false;
    /// The date's text in the read-only form, fixed when the picker is made.
    std::string displayedSelectedDate;

    CustomDatePicker(std::string label, Binding<Date> selectedDate, Date firstPossibleDate,
                     std::optional<Date> lastPossibleDate, bool isDisabled, bool showOutOfRangeDate);

    /// The range and the binding the editable picker gets for the binding's current date.
    struct Confinement {
        DateRange range;
        Binding<Date> binding;
    };
    Confinement confinement() const;
    /// Writes earlier than `firstPossibleDate` store it instead.
    Binding<Date> lowerClampingBinding() const;
    /// Writes later than `lastPossibleDate` store it instead.
    Binding<Date> upperClampingBinding() const;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
