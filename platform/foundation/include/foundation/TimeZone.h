#pragma once
// `TimeZone`: a geopolitical time zone of the tz database, such as "Europe/Zurich".
#include "foundation/Date.h"

#include <optional>
#include <string>

namespace hvk {

class TimeZone {
public:
    /// None for an identifier the time-zone database does not know.
    static std::optional<TimeZone> named(const std::string& identifier);
    static TimeZone gmt();
    /// The device's zone, or the one set with `setCurrent`.
    static TimeZone current();
    static void setCurrent(std::optional<TimeZone> zone);

    const std::string& identifier() const { return identifier_; }
    /// Offset from GMT at `date`, daylight saving included.
    int secondsFromGMT(Date date = Date::now()) const;
    bool isDaylightSavingTime(Date date = Date::now()) const;

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(std::string identifier)
        : identifier_(std::move(identifier)) {}
    std::string identifier_;
};

} // namespace hvk
