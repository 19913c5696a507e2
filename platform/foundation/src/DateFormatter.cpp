/*
 * Formats and parses dates through ICU, using either an explicit pattern or a pair of date and
 * time styles. `string` and `date` build a key from the current settings and ask `cachedFormat`
 * for a matching format, which `makeFormat` opens on first use in that thread. A non-empty pattern
 * wins over the styles, and setting a style clears it, so the last such call decides. Settings ICU
 * refuses yield an empty string or no date.
 */
#include "foundation/DateFormatter.h"

#include "foundation/IcuFormatterCounts.h"

#include "IcuText.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <atomic>
#include <map>
#include <memory>
#include <tuple>

namespace hvk {

namespace {

struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
using IcuDateFormat = std::unique_ptr<UDateFormat, DateFormatCloser>;

UDateFormatStyle icuStyle(DateFormatter::Style style) {
    switch (style) {
    case DateFormatter::Style::none:
        return UDAT_NONE;
    case DateFormatter::Style::short_:
        return UDAT_SHORT;
    case DateFormatter::Style::medium:
        return UDAT_MEDIUM;
    case DateFormatter::Style::long_:
        return UDAT_LONG;
    case DateFormatter::Style::full:
        return UDAT_FULL;
    }
    return UDAT_NONE;
}

// Counts attempts to open pattern generators and formats, failed ones included. Relaxed order is
// enough, since no other data depends on the number.
std::atomic<std::uint64_t> formattersOpened{0};

// The locale's best pattern per template, found once per thread: a pattern generator is among the
// dearest ICU objects to open.
std::optional<std::string> bestPattern(const std::string& locale, std::string_view templateText) {
    thread_local std::map<std::pair<std::string, std::string>, std::optional<std::string>> patterns;
    std::pair<std::string, std::string> key(locale, templateText);
    // A failed lookup is kept too, as an empty optional, and is not repeated on this thread.
    if (auto found = patterns.find(key); found != patterns.end())
        return found->second;
    std::optional<std::string> result;
    formattersOpened.fetch_add(1, std::memory_order_relaxed);
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(locale.c_str(), &status);
    if (U_SUCCESS(status)) {
        const std::u16string skeleton = icu::toUtf16(templateText);
        const auto pattern = icu::readUtf16([&](UChar* buffer, int32_t capacity, UErrorCode* s) {
            return udatpg_getBestPattern(generator, skeleton.data(), static_cast<int32_t>(skeleton.size()),
                                         buffer, capacity, s);
        });
        if (pattern)
            result = icu::toUtf8(*pattern);
    }
    udatpg_close(generator);
    patterns.emplace(std::move(key), result);
    return result;
}

} // namespace

DateFormatter::DateFormatter()
    : locale_(Locale::current())
    , timeZone_(TimeZone::current()) {}

// Clearing the pattern makes the styles count again; a template must therefore be set after the
// styles.
void DateFormatter::setDateStyle(Style style) {
    dateStyle_ = style;
    dateFormat_.clear();
}

void DateFormatter::setTimeStyle(Style style) {
    timeStyle_ = style;
    dateFormat_.clear();
}

// The pattern is worked out for the locale held at the time of the call. If ICU finds none, the
// previous pattern stays.
void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view templateText) {
    if (auto pattern = bestPattern(locale_.identifier(), templateText))
        dateFormat_ = std::move(*pattern);
}

namespace {

// Returns null when both styles are none without a pattern, or when ICU cannot open the format.
IcuDateFormat makeFormat(const std::string& pattern, DateFormatter::Style dateStyle,
                     DateFormatter::Style timeStyle, bool relative, const Locale& locale,
                     const TimeZone& zone) {
    formattersOpened.fetch_add(1, std::memory_order_relaxed);
    const std::u16string zoneId = icu::toUtf16(zone.identifier());
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = nullptr;
    if (!pattern.empty()) {
        const std::u16string p = icu::toUtf16(pattern);
        format =
            udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.identifier().c_str(), zoneId.data(),
                      static_cast<int32_t>(zoneId.size()), p.data(), static_cast<int32_t>(p.size()), &status);
    } else {
        if (dateStyle == DateFormatter::Style::none && timeStyle == DateFormatter::Style::none)
            return nullptr;
        UDateFormatStyle date = icuStyle(dateStyle);
        // The relative flag belongs to the date style alone, and it must not be mixed into
        // UDAT_NONE, which is a value of its own and not a set of flags.
        if (relative && date != UDAT_NONE)
            date = static_cast<UDateFormatStyle>(date | UDAT_RELATIVE);
        format = udat_open(icuStyle(timeStyle), date, locale.identifier().c_str(), zoneId.data(),
                           static_cast<int32_t>(zoneId.size()), nullptr, 0, &status);
    }
    // From here on the format is owned, so the early return closes it as well.
    IcuDateFormat result(format);
    if (U_FAILURE(status))
        return nullptr;
    // "Today" rather than "today": the texts start a label.
    if (relative && pattern.empty())
        udat_setContext(format, UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, &status);
    // Proleptic Gregorian, like the ISO 8601 texts.
    UCalendar* calendar = const_cast<UCalendar*>(udat_getCalendar(format));
    // The calendar belongs to the format and must not be closed here. ICU hands it out as const,
    // hence the cast.
    ucal_setGregorianChange(calendar, -8.64e15, &status);
    return result;
}

// Every setting that makeFormat reads, and whether the format parses (strictly) or formats.
struct DateFormatKey {
    std::string pattern;
    DateFormatter::Style dateStyle, timeStyle;
    bool relative;
    std::string locale, zone;
    // Part of the key because strictness is set on the format itself: a shared one would carry it
    // over to the other use.
    bool parsing;

    // A setting that makeFormat reads but this tuple lacks would let two different formatters
    // share one cached format.
    auto tied() const { return std::tie(pattern, dateStyle, timeStyle, relative, locale, zone, parsing); }
    bool operator<(const DateFormatKey& other) const { return tied() < other.tied(); }
};

// Opening a format costs far more than formatting with it: each thread keeps the ones it opened
// (a format must not be used by two threads at once), null for settings ICU refuses. Relative
// formats read "today" when they format, not when they are opened.
UDateFormat* cachedFormat(DateFormatKey key, const Locale& locale, const TimeZone& zone) {
    constexpr std::size_t maximumKept = 256;
    thread_local std::map<DateFormatKey, IcuDateFormat> formats;
    auto found = formats.find(key);
    if (found == formats.end()) {
        // At the limit the whole map is emptied, which closes its formats. A pointer returned
        // earlier on this thread may then dangle, so callers use theirs before asking for another.
        if (formats.size() >= maximumKept)
            formats.clear();
        IcuDateFormat format = makeFormat(key.pattern, key.dateStyle, key.timeStyle, key.relative, locale, zone);
        // Strict parsing refuses impossible fields such as 30 February instead of carrying them
        // over.
        if (format && key.parsing)
            udat_setLenient(format.get(), false);
        // The key is moved only now, after makeFormat has read its fields.
        found = formats.emplace(std::move(key), std::move(format)).first;
    }
    return found->second.get();
}

} // namespace

std::uint64_t icuDateFormattersOpened() {
    return formattersOpened.load(std::memory_order_relaxed);
}

std::string DateFormatter::string(Date date) const {
    UDateFormat* format = cachedFormat(
        {dateFormat_, dateStyle_, timeStyle_, relative_, locale_.identifier(), timeZone_.identifier(), false},
        locale_, timeZone_);
    if (!format)
        return {};
    const UDate ms = date.timeIntervalSince1970() * 1000.0;
    const auto text = icu::readUtf16([&](UChar* buffer, int32_t capacity, UErrorCode* status) {
        return udat_format(format, ms, buffer, capacity, nullptr, status);
    });
    return text ? icu::toUtf8(*text) : std::string();
}

// Returns a date only if the entire text matches the format.
std::optional<Date> DateFormatter::date(std::string_view text) const {
    if (text.empty())
        return std::nullopt;
    UDateFormat* format = cachedFormat(
        {dateFormat_, dateStyle_, timeStyle_, relative_, locale_.identifier(), timeZone_.identifier(), true},
        locale_, timeZone_);
    if (!format)
        return std::nullopt;
    const std::u16string input = icu::toUtf16(text);
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UDate ms =
        udat_parse(format, input.data(), static_cast<int32_t>(input.size()), &position, &status);
    // ICU stops quietly at the first character it cannot use. With the pattern yyyy-MM-dd,
    // "2024-05-01x" parses up to position 10 of 11 and is refused.
    if (U_FAILURE(status) || position != static_cast<int32_t>(input.size()))
        return std::nullopt;
    return Date::fromTimeIntervalSince1970(ms / 1000.0);
}

} // namespace hvk
