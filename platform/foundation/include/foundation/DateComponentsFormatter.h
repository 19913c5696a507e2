#pragma once
// `DateComponentsFormatter`: a time span as positional minutes and seconds ("4:05").
#include "foundation/Date.h"

#include <optional>
#include <string>

namespace hvk {

class DateComponentsFormatter {
public:
    /// "m:ss" with the minutes unpadded (65 s is "1:05", 5 s is "0:05"); the seconds are cut to
    /// whole seconds toward zero and a negative span gets a leading "-". None for a span that is
    /// not a finite number.
    std::optional<std::string> string(TimeInterval interval) const;
    std::optional<std::string> string(Date from, Date to) const { return string(to.timeIntervalSince(from)); }
};

} // namespace hvk
