#pragma once
// `DateComponentsFormatter`: a time span as positional minutes and seconds ("4:05"), or in the
// short units style as hours, minutes and seconds in the locale's words ("1 hr, 5 min, 3 sec").
#include "foundation/Date.h"
#include "foundation/Locale.h"

#include <optional>
#include <string>

namespace hvk {

class DateComponentsFormatter {
public:
    enum class UnitsStyle { positional, short_ };
    /// What the positional style does with zero units: keep them all, or drop those after the
    /// last unit that is not zero (60 s is "1", 0 s is "0").
    enum class ZeroFormattingBehavior { standard, dropTrailing };

    UnitsStyle unitsStyle = UnitsStyle::positional;
    ZeroFormattingBehavior zeroFormattingBehavior = ZeroFormattingBehavior::standard;
    /// The words of the short style; none takes the current locale.
    std::optional<Locale> locale;

    /// Positional: "m:ss" with the minutes unpadded (65 s is "1:05", 5 s is "0:05"). Short: the
    /// hours, minutes and seconds that are not zero ("1 hr, 3 sec"; none at all is "0 sec").
    /// The seconds are cut to whole seconds toward zero; a negative span is told with a leading
    /// "-". None for a span that is not a finite number.
    std::optional<std::string> string(TimeInterval interval) const;
    std::optional<std::string> string(Date from, Date to) const { return string(to.timeIntervalSince(from)); }

private:
    std::optional<std::string> shortUnits(long long seconds) const;
};

} // namespace hvk
