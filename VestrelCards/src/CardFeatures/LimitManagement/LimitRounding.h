#pragma once
// Slider values rounded to whole steps, as both limit-change screens round them.
#include <cmath>

namespace hvk::limits {

/// `value` / `step` truncated toward zero, times `step`.
inline double roundedDown(double value, double step) {
    return std::trunc(value / step) * step;
}

/// `value` / `step` rounded away from zero, times `step`.
inline double roundedUp(double value, double step) {
    const double quotient = value / step;
    return (quotient < 0 ? std::floor(quotient) : std::ceil(quotient)) * step;
}

/// Two limits count as the same when they differ by less than one unit.
inline bool differsByOneOrMore(double a, double b) {
    return std::abs(a - b) >= 1;
}

} // namespace hvk::limits
