#pragma once
// Limits rounded to whole steps and compared, as both limit-change screens do it: in decimals,
// so a limit is sent exactly as the user chose it.
#include "foundation/Decimal.h"

#include <stdexcept>

namespace hvk::limits {

/// `value` / `step` rounded with `mode` to a whole number, times `step`; `value` itself when it
/// is too large for that (so large a number is whole to every digit a decimal keeps).
inline Decimal roundedToStep(const Decimal& value, const Decimal& step, RoundingMode mode) {
    if (step.isZero())
        return value;
    try {
        return (value / step).rounded(0, mode) * step;
    } catch (const std::overflow_error&) {
        return value;
    }
}

/// `value` / `step` truncated toward zero, times `step`.
inline Decimal roundedDown(const Decimal& value, const Decimal& step) {
    return roundedToStep(value, step, RoundingMode::down);
}

/// `value` / `step` rounded away from zero, times `step`.
inline Decimal roundedUp(const Decimal& value, const Decimal& step) {
    return roundedToStep(value, step, RoundingMode::up);
}

// Compared without the difference, which two far-apart limits could not hold; adding 1 to a
// limit rounds instead of overflowing.

/// Two limits count as the same when they differ by less than one unit.
inline bool differsByOneOrMore(const Decimal& a, const Decimal& b) {
    return a >= b + 1 || b >= a + 1;
}

/// The two limits are more than one unit apart.
inline bool differsByMoreThanOne(const Decimal& a, const Decimal& b) {
    return a > b + 1 || b > a + 1;
}

} // namespace hvk::limits
