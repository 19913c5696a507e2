/*
 * Decoding and encoding go through the shared JSON coders, while the two scope classes swap the
 * process-wide current locale or time zone for as long as they live.
 */
#pragma once
// Helpers of the transaction tests: the app's shared coders, fixed locale and time zone, instants.
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk::transactions_testing {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

class LocaleScope {
public:
    explicit LocaleScope(const std::string& identifier) { Locale::setCurrent(Locale(identifier)); }
    // Clears the setting instead of restoring an earlier one, so scopes must not be nested: after
    // an inner one ends, the outer one's locale is gone too.
    ~LocaleScope() { Locale::setCurrent(std::nullopt); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};

class TimeZoneScope {
public:
    explicit TimeZoneScope(const std::string& name) { TimeZone::setCurrent(TimeZone::named(name)); }
    ~TimeZoneScope() { TimeZone::setCurrent(std::nullopt); }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;
};

// Expects a full instant such as "2024-03-25T00:00:00Z"; the result is unwrapped without a
// fallback date.
inline Date at(const char* iso) {
    return ISO8601DateFormatter().date(iso).value();
}

} // namespace hvk::transactions_testing
