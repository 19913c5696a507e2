/*
 * Looks up time zones and computes their offsets through ICU calendars. A TimeZone holds an
 * identifier; the offset queries pass it to calendarAt, which hands back this thread's calendar
 * already set to the date asked about. The process-wide override is shared by all threads and is
 * read and written under zoneMutex.
 */
#include "foundation/TimeZone.h"

#include "IcuCalendar.h"
#include "IcuText.h"

#include <unicode/ucal.h>

#include <map>
#include <memory>
#include <mutex>

namespace hvk {

namespace {

std::mutex zoneMutex;
std::optional<TimeZone> zoneOverride;

// One calendar per zone and thread, opened once (that loads the zone's rules) and set to each date.
UCalendar* calendarAt(const std::string& zone, Date date) {
    // The map owns the calendars and each thread has its own, so no lock is needed. The returned
    // pointer is borrowed, and the next call for the same zone moves it to another date.
    thread_local std::map<std::string, icu::OwnedCalendar> calendars;
    auto found = calendars.find(zone);
    if (found == calendars.end()) {
        const std::u16string id = icu::toUtf16(zone);
        UErrorCode status = U_ZERO_ERROR;
        icu::OwnedCalendar calendar(
            ucal_open(id.data(), static_cast<int32_t>(id.size()), "en_US_POSIX", UCAL_GREGORIAN, &status));
        // A failed open is stored as an empty entry, so the thread does not try that zone again.
        if (U_FAILURE(status))
            calendar.reset();
        found = calendars.emplace(zone, std::move(calendar)).first;
    }
    UCalendar* calendar = found->second.get();
    if (!calendar)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar, date.timeIntervalSince1970() * 1000.0, &status);
    return U_SUCCESS(status) ? calendar : nullptr;
}

} // namespace

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
    const std::u16string id = icu::toUtf16(identifier);
    UChar canonical[128];
    UBool isSystem = false;
    UErrorCode status = U_ZERO_ERROR;
    ucal_getCanonicalTimeZoneID(id.data(), static_cast<int32_t>(id.size()), canonical, 128, &isSystem,
                                &status);
    // ICU reports an unknown or custom id such as "GMT+5" as not a system zone, and it is refused.
    // The canonical name serves only this check; the zone keeps the spelling it was given.
    if (U_FAILURE(status) || !isSystem)
        return std::nullopt;
    return TimeZone(identifier);
}

TimeZone TimeZone::gmt() {
    return TimeZone("GMT");
}

// The override wins, then the system default if named accepts it, then GMT. The inner block
// releases the lock before ICU is asked.
TimeZone TimeZone::current() {
    {
        std::lock_guard lock(zoneMutex);
        if (zoneOverride)
            return *zoneOverride;
    }
    const auto id = icu::readUtf16([](UChar* buffer, int32_t capacity, UErrorCode* status) {
        return ucal_getDefaultTimeZone(buffer, capacity, status);
    });
    if (id) {
        if (auto zone = named(icu::toUtf8(*id)))
            return *zone;
    }
    return gmt();
}

void TimeZone::setCurrent(std::optional<TimeZone> zone) {
    std::lock_guard lock(zoneMutex);
    zoneOverride = std::move(zone);
}

int TimeZone::secondsFromGMT(Date date) const {
    UCalendar* const calendar = calendarAt(identifier_, date);
    if (!calendar)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    // Both fields are milliseconds: 3600000 standard plus 3600000 daylight gives 7200 seconds.
    const int32_t millis = ucal_get(calendar, UCAL_ZONE_OFFSET, &status) +
                           ucal_get(calendar, UCAL_DST_OFFSET, &status);
    return U_SUCCESS(status) ? millis / 1000 : 0;
}

bool TimeZone::isDaylightSavingTime(Date date) const {
    UCalendar* const calendar = calendarAt(identifier_, date);
    if (!calendar)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // The status is tested after the call that sets it, so the operands must keep this order.
    return ucal_get(calendar, UCAL_DST_OFFSET, &status) != 0 && U_SUCCESS(status);
}

} // namespace hvk
