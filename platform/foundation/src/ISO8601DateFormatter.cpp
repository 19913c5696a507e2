/*
 * Converts between dates and ISO 8601 text, with an option set choosing which parts and separators
 * appear. Parsing moves a Scanner through the text strictly from left to right, checks the ranges,
 * and turns the civil fields into seconds relative to 2001. Formatting goes the other way and
 * writes UTC. Both directions test the same options in the same order, so a change to the layout
 * has to be made in both.
 */
#include "foundation/ISO8601DateFormatter.h"

#include "CivilTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hvk {

namespace {

// Day counts start at 1970 while Date counts from 2001. The gap is 11323 days of 86400 seconds.
constexpr std::int64_t secondsFrom1970To2001 = 978307200;

// A cursor over the text. Its position never passes the end, and a failed digits or literal call
// leaves it where it was, which lets letter try a second spelling.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }

    // Exactly `count` ASCII digits.
    bool digits(int count, int& out) {
        // Compares what is left with the count, so the loop below cannot read past the end.
        if (text_.size() - pos_ < static_cast<std::size_t>(count))
            return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        pos_ += count;
        out = value;
        return true;
    }

    bool literal(char c) {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    // One of two spellings of a designator letter ("T"/"t", "Z"/"z").
    bool letter(char upper) { return literal(upper) || literal(static_cast<char>(upper - 'A' + 'a')); }

    bool peek(char c) const { return !atEnd() && text_[pos_] == c; }

    // One or more digits after the decimal point, as a fraction of a second.
    bool fraction(double& out) {
        std::uint64_t numerator = 0;
        std::uint64_t denominator = 1;
        std::size_t count = 0;
        while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Digits past the 18th are beyond a double's reach; they are checked, not counted.
            if (count < 18) {
                numerator = numerator * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
                denominator *= 10;
            }
            ++count;
            ++pos_;
        }
        // The digits "25" give 25 / 100 = 0.25. With at most 18 digits counted, both numbers fit
        // in 64 bits.
        out = static_cast<double>(numerator) / static_cast<double>(denominator);
        return count > 0;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

using Option = ISO8601DateFormatter::Option;

bool has(unsigned options, unsigned flag) {
    return (options & flag) != 0;
}

// The width is a minimum: shorter numbers get leading zeros and longer ones are written in full.
void appendNumber(std::string& out, std::int64_t value, int width) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    out.append(buffer, static_cast<std::size_t>(n));
}

} // namespace

std::optional<Date> ISO8601DateFormatter::date(std::string_view text) const {
    Scanner in(text);
    const bool dash = has(options_, Option::withDashSeparatorInDate);
    const bool colon = has(options_, Option::withColonSeparatorInTime);
    // Parts that the options leave out keep these defaults. As 2000 is a leap year, 29 February is
    // accepted when no year is read.
    int year = 2000, month = 1, day = 1;
    bool anyDatePart = false;
    // A dash is required only between two date parts. Before the first part, or when dashes are
    // off, this succeeds without consuming anything.
    auto separator = [&](bool wanted) { return !anyDatePart || !wanted || in.literal('-'); };
    if (has(options_, Option::withYear)) {
        if (!in.digits(4, year))
            return std::nullopt;
        anyDatePart = true;
    }
    if (has(options_, Option::withMonth)) {
        if (!separator(dash) || !in.digits(2, month) || month < 1 || month > 12)
            return std::nullopt;
        anyDatePart = true;
    }
    if (has(options_, Option::withDay)) {
        if (!separator(dash) || !in.digits(2, day))
            return std::nullopt;
        anyDatePart = true;
    }
    // Checked after all parts are read because the limit depends on year and month: 2023-02-29 is
    // refused.
    if (day < 1 || day > civil::daysInMonth(year, month))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, offsetMinutes = 0;
    double fraction = 0;
    if (has(options_, Option::withTime)) {
        if (anyDatePart && !in.letter('T'))
            return std::nullopt;
        if (!in.digits(2, hour) || (colon && !in.literal(':')) || !in.digits(2, minute) ||
            (colon && !in.literal(':')) || !in.digits(2, second))
            return std::nullopt;
        if (has(options_, Option::withFractionalSeconds) && (!in.literal('.') || !in.fraction(fraction)))
            return std::nullopt;
        if (has(options_, Option::withTimeZone)) {
            // A "Z" leaves the offset at zero, and so does a format without a time zone, whose
            // times are therefore taken as UTC.
            if (!in.letter('Z')) {
                const bool plus = in.peek('+');
                if (!plus && !in.peek('-'))
                    return std::nullopt;
                in.literal(plus ? '+' : '-');
                int offsetHour = 0, offsetMinute = 0;
                if (!in.digits(2, offsetHour) ||
                    (has(options_, Option::withColonSeparatorInTimeZone) && !in.literal(':')) ||
                    !in.digits(2, offsetMinute) || offsetHour > 23 || offsetMinute > 59)
                    return std::nullopt;
                // The sign covers hours and minutes together: +05:30 is 330 and -08:00 is -480.
                offsetMinutes = (plus ? 1 : -1) * (offsetHour * 60 + offsetMinute);
            }
        }
        if (hour > 23 || minute > 59 || second > 60)
            return std::nullopt;
        if (second == 60) {
            // A leap second is only ever the last second of a UTC day.
            const int utcMinuteOfDay = ((hour * 60 + minute - offsetMinutes) % 1440 + 1440) % 1440;
            if (utcMinuteOfDay != 1439)
                return std::nullopt;
        }
    }
    if (!in.atEnd())
        return std::nullopt;

    const std::int64_t days = civil::daysFromCivil(year, month, day);
    // Subtracting the offset gives UTC, so 12:00 at +05:30 becomes 06:30. A second of 60 simply
    // runs into the next minute.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    // The whole seconds are combined as integers and the fraction is added last, which avoids
    // losing precision in between.
    return Date::fromTimeIntervalSinceReferenceDate(static_cast<double>(seconds - secondsFrom1970To2001) +
                                                    fraction);
}

std::string ISO8601DateFormatter::string(Date date) const {
    const double t = date.timeIntervalSinceReferenceDate();
    // The limit keeps the count of milliseconds, at most 10^18, within 64 bits. Values beyond it,
    // infinities and NaN give an empty string.
    if (!std::isfinite(t) || std::fabs(t) > 1e15)
        return {};
    const bool fractional = has(options_, Option::withFractionalSeconds);
    // Whole milliseconds (rounded, so 0.123 stored as 0.12299... still reads .123) or whole seconds.
    const std::int64_t units =
        fractional ? std::llround(t * 1000.0) : static_cast<std::int64_t>(std::floor(t));
    const std::int64_t perSecond = fractional ? 1000 : 1;
    const std::int64_t since1970 = civil::floorDiv(units, perSecond) + secondsFrom1970To2001;
    // What remains after the whole seconds: 1.25 s is 1250 units, giving 1 second and 250
    // milliseconds.
    const std::int64_t millis = units - civil::floorDiv(units, perSecond) * perSecond;
    const std::int64_t days = civil::floorDiv(since1970, 86400);
    const std::int64_t secondOfDay = since1970 - days * 86400;
    const civil::CivilDate civil = civil::civilFromDays(days);

    std::string out;
    bool anyDatePart = false;
    const bool dash = has(options_, Option::withDashSeparatorInDate);
    // Puts a dash before each date part except the first, and records that a date exists so that
    // the time gets its "T".
    auto separator = [&] {
        if (anyDatePart && dash)
            out += '-';
        anyDatePart = true;
    };
    if (has(options_, Option::withYear)) {
        separator();
        appendNumber(out, civil.year, 4);
    }
    if (has(options_, Option::withMonth)) {
        separator();
        appendNumber(out, civil.month, 2);
    }
    if (has(options_, Option::withDay)) {
        separator();
        appendNumber(out, civil.day, 2);
    }
    if (has(options_, Option::withTime)) {
        const bool colon = has(options_, Option::withColonSeparatorInTime);
        if (anyDatePart)
            out += 'T';
        appendNumber(out, secondOfDay / 3600, 2);
        if (colon)
            out += ':';
        // For 3725 seconds into the day this is 62 % 60 = 2, in 01:02:05.
        appendNumber(out, secondOfDay / 60 % 60, 2);
        if (colon)
            out += ':';
        appendNumber(out, secondOfDay % 60, 2);
        if (fractional) {
            out += '.';
            appendNumber(out, millis, 3);
        }
        // The fields were computed in UTC without an offset, so "Z" is the right designator.
        if (has(options_, Option::withTimeZone))
            out += 'Z';
    }
    return out;
}

const ISO8601DateFormatter& ISO8601DateFormatter::withFractionalSeconds() {
    // Built once on the first call, which C++ makes thread-safe, and then shared, so the returned
    // reference can be kept. The two functions below work the same way.
    static const ISO8601DateFormatter formatter(Option::withInternetDateTime | Option::withFractionalSeconds);
    return formatter;
}

const ISO8601DateFormatter& ISO8601DateFormatter::internetDateTime() {
    static const ISO8601DateFormatter formatter(Option::withInternetDateTime);
    return formatter;
}

const ISO8601DateFormatter& ISO8601DateFormatter::fullDate() {
    static const ISO8601DateFormatter formatter(Option::withFullDate);
    return formatter;
}

} // namespace hvk
