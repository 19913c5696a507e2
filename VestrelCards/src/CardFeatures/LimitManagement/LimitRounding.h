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
        const Decimal whole = (value / step).rounded(0, mode);
        const Decimal result = whole * step;
        // The quotient is rounded to a decimal's digits before it is made whole, so
        // 9999.999…9 / 1000 can come out as 10 exactly: one step back toward (or away from) zero
        // puts it on the side of `value` that `mode` asks for.
        const Decimal towardZero = value.isNegative() != step.isNegative() ? whole + 1 : whole - 1;
        const Decimal awayFromZero = value.isNegative() != step.isNegative() ? whole - 1 : whole + 1;
        if (mode == RoundingMode::down && result.abs() > value.abs())
            return towardZero * step;
        if (mode == RoundingMode::up && result.abs() < value.abs())
            return awayFromZero * step;
        return result;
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
