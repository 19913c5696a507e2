#pragma once
// `ISO8601DateFormatter`: reads and writes ISO 8601 / RFC 3339 date texts, strictly.
// Texts are written in GMT ("Z"); any numeric offset or "Z" is read.
#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class ISO8601DateFormatter {
public:
    using Options = unsigned;
    // The option flags; kept in their own scope so the shared formatters below can use the short names.
    struct Option {
        static constexpr Options withYear = 1u << 0;
        static constexpr Options withMonth = 1u << 1;
        static constexpr Options withDay = 1u << 2;
        static constexpr Options withTime = 1u << 3;
        static constexpr Options withTimeZone = 1u << 4;
        static constexpr Options withDashSeparatorInDate = 1u << 5;
        static constexpr Options withColonSeparatorInTime = 1u << 6;
        static constexpr Options withColonSeparatorInTimeZone = 1u << 7;
        static constexpr Options withFractionalSeconds = 1u << 8;
        static constexpr Options withFullDate = withYear | withMonth | withDay | withDashSeparatorInDate;
        static constexpr Options withFullTime =
            withTime | withTimeZone | withColonSeparatorInTime | withColonSeparatorInTimeZone;
        static constexpr Options withInternetDateTime = withFullDate | withFullTime;
    };

    explicit ISO8601DateFormatter(Options options = Option::withInternetDateTime)
        : options_(options) {}

    Options formatOptions() const { return options_; }

    /// The date the text names, or none when the text is not exactly in this formatter's form.
    /// A time without a date is read on 2000-01-01; a date without a time at midnight GMT.
    std::optional<Date> date(std::string_view text) const;
    /// The date in GMT in this formatter's form. Fractions are written as milliseconds.
    std::string string(Date date) const;

    /// Shared formatters, created once on first use and never changed.
    static const ISO8601DateFormatter& withFractionalSeconds(); // 2024-03-01T12:30:00.250Z
    static const ISO8601DateFormatter& internetDateTime();      // 2024-03-01T12:30:00Z
    static const ISO8601DateFormatter& fullDate();              // 2024-03-01

private:
    Options options_;
};

} // namespace hvk
