#pragma once
// `TimePeriod`: a calendar granularity. In JSON it is "DAY", "MONTH" or "YEAR"; written into a
// text (a request path, for one) it is its case name: "day", "month", "year".
#include "json/CodingKeys.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

enum class TimePeriod { day, month, year };

/// The case name, not the raw value.
constexpr std::string_view description(TimePeriod period) {
    switch (period) {
    case TimePeriod::day:
        return "day";
    case TimePeriod::month:
        return "month";
    case TimePeriod::year:
        return "year";
    }
    return {};
}

inline std::ostream& operator<<(std::ostream& out, TimePeriod period) {
    return out << description(period);
}

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::TimePeriod> {
    static constexpr std::array cases{std::pair{hvk::TimePeriod::day, std::string_view("DAY")},
                                      std::pair{hvk::TimePeriod::month, std::string_view("MONTH")},
                                      std::pair{hvk::TimePeriod::year, std::string_view("YEAR")}};
};
