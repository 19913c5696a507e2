#pragma once
// The settings the offline payments tests read the demo bank's answers under, each for a test's
// scope: days counted in UTC, as the shipped answers write them, and the app's language.
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <optional>

namespace hvk::offline_test {

class UTCDays {
public:
    UTCDays() { TimeZone::setCurrent(TimeZone::gmt()); }
    ~UTCDays() { TimeZone::setCurrent(std::nullopt); }
    UTCDays(const UTCDays&) = delete;
    UTCDays& operator=(const UTCDays&) = delete;
};

/// The app's language `locale`, its days counted in UTC.
class LanguageInUTC : UTCDays {
public:
    explicit LanguageInUTC(const char* locale) { Locale::setCurrent(Locale(locale)); }
    ~LanguageInUTC() { Locale::setCurrent(std::nullopt); }
};

} // namespace hvk::offline_test
