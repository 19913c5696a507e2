/*
 * Wraps one double so that seconds counted from 1970 and from 2001 are not mixed up: the named
 * factories and accessors convert by a fixed offset, and the arithmetic and comparisons work on
 * the stored 2001-based value.
 */
#pragma once
// `Date`: a point in time, kept as seconds since the reference date 2001-01-01T00:00:00Z.
#include <compare>

namespace hvk {

using TimeInterval = double; // seconds

class Date {
public:
    static constexpr TimeInterval timeIntervalBetween1970AndReferenceDate = 978307200.0;

    constexpr Date() = default; // the reference date
    static Date now();
    static constexpr Date fromTimeIntervalSinceReferenceDate(TimeInterval t) { return Date(t); }
    static constexpr Date fromTimeIntervalSince1970(TimeInterval t) {
        // 978307200 since 1970 becomes 0, the reference date; 0 becomes -978307200.
        return Date(t - timeIntervalBetween1970AndReferenceDate);
    }
    static constexpr Date distantPast() { return Date(-63114076800.0); }
    static constexpr Date distantFuture() { return Date(63113904000.0); }

    constexpr TimeInterval timeIntervalSinceReferenceDate() const { return seconds_; }
    constexpr TimeInterval timeIntervalSince1970() const {
        return seconds_ + timeIntervalBetween1970AndReferenceDate;
    }
    // Positive when `other` is the earlier date.
    constexpr TimeInterval timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(TimeInterval t) const { return Date(seconds_ + t); }

    // Ordering doubles is partial: a NaN date is neither before, equal to nor after any date,
    // itself included.
    constexpr auto operator<=>(const Date&) const = default;
    constexpr bool operator==(const Date&) const = default;

private:
    constexpr explicit Date(TimeInterval s)
        : seconds_(s) {}
    TimeInterval seconds_ = 0;
};

} // namespace hvk
