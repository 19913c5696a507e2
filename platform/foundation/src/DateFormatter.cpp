#include "foundation/DateFormatter.h"

#include "IcuText.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <memory>

namespace hvk {

namespace {

struct FormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
using IcuFormat = std::unique_ptr<UDateFormat, FormatCloser>;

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

} // namespace

DateFormatter::DateFormatter()
    : locale_(Locale::current())
    , timeZone_(TimeZone::current()) {}

void DateFormatter::setDateStyle(Style style) {
    dateStyle_ = style;
    dateFormat_.clear();
}

void DateFormatter::setTimeStyle(Style style) {
    timeStyle_ = style;
    dateFormat_.clear();
}

void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view templateText) {
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(locale_.identifier().c_str(), &status);
    if (U_FAILURE(status))
        return;
    const std::u16string skeleton = icu::toUtf16(templateText);
    const auto pattern = icu::readUtf16([&](UChar* buffer, int32_t capacity, UErrorCode* s) {
        return udatpg_getBestPattern(generator, skeleton.data(), static_cast<int32_t>(skeleton.size()),
                                     buffer, capacity, s);
    });
    udatpg_close(generator);
    if (pattern)
        dateFormat_ = icu::toUtf8(*pattern);
}

namespace {

IcuFormat makeFormat(const std::string& pattern, DateFormatter::Style dateStyle,
                     DateFormatter::Style timeStyle, bool relative, const Locale& locale,
                     const TimeZone& zone) {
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
        if (relative && date != UDAT_NONE)
            date = static_cast<UDateFormatStyle>(date | UDAT_RELATIVE);
        format = udat_open(icuStyle(timeStyle), date, locale.identifier().c_str(), zoneId.data(),
                           static_cast<int32_t>(zoneId.size()), nullptr, 0, &status);
    }
    IcuFormat result(format);
    if (U_FAILURE(status))
        return nullptr;
    // "Today" rather than "today": the texts start a label.
    if (relative && pattern.empty())
        udat_setContext(format, UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, &status);
    // Proleptic Gregorian, like the ISO 8601 texts.
    UCalendar* calendar = const_cast<UCalendar*>(udat_getCalendar(format));
    ucal_setGregorianChange(calendar, -8.64e15, &status);
    return result;
}

} // namespace

std::string DateFormatter::string(Date date) const {
    const auto format = makeFormat(dateFormat_, dateStyle_, timeStyle_, relative_, locale_, timeZone_);
    if (!format)
        return {};
    const UDate ms = date.timeIntervalSince1970() * 1000.0;
    const auto text = icu::readUtf16([&](UChar* buffer, int32_t capacity, UErrorCode* status) {
        return udat_format(format.get(), ms, buffer, capacity, nullptr, status);
    });
    return text ? icu::toUtf8(*text) : std::string();
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto format = makeFormat(dateFormat_, dateStyle_, timeStyle_, relative_, locale_, timeZone_);
    if (!format || text.empty())
        return std::nullopt;
    udat_setLenient(format.get(), false);
    const std::u16string input = icu::toUtf16(text);
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UDate ms =
        udat_parse(format.get(), input.data(), static_cast<int32_t>(input.size()), &position, &status);
    if (U_FAILURE(status) || position != static_cast<int32_t>(input.size()))
        return std::nullopt;
    return Date::fromTimeIntervalSince1970(ms / 1000.0);
}

} // namespace hvk
