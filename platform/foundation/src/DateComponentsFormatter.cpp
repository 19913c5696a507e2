/*
 * Turns a time span into text, either as minutes and seconds like "62:05" or, in the short style,
 * as localized hours, minutes and seconds from ICU. Both work on the magnitude in whole seconds
 * and put the minus sign in front.
 */
#include "foundation/DateComponentsFormatter.h"

#include "IcuText.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace hvk {

std::optional<std::string> DateComponentsFormatter::string(TimeInterval interval) const {
    // The bound keeps the cast to a 64-bit integer defined.
    if (!std::isfinite(interval) || std::fabs(interval) > 9e15)
        return std::nullopt;
    // Fractions are cut towards zero, so -0.5 becomes 0 and shows no minus sign.
    const auto whole = static_cast<std::int64_t>(std::trunc(interval));
    const std::int64_t magnitude = whole < 0 ? -whole : whole;
    if (unitsStyle == UnitsStyle::short_) {
        auto text = shortUnits(static_cast<long long>(magnitude));
        if (text && whole < 0)
            text->insert(0, "-");
        return text;
    }
    char buffer[48];
    // Minutes are not split into hours: 3725 seconds give 62 and 5. With dropTrailing, 120 seconds
    // read "2" instead of "2:00", while 125 still read "2:05".
    const auto minutes = static_cast<long long>(magnitude / 60);
    const auto seconds = static_cast<long long>(magnitude % 60);
    if (zeroFormattingBehavior == ZeroFormattingBehavior::dropTrailing && seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%s%lld", whole < 0 ? "-" : "", minutes);
    else
        std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld", whole < 0 ? "-" : "", minutes, seconds);
    return std::string(buffer);
}

std::optional<std::string> DateComponentsFormatter::shortUnits(long long seconds) const {
    UErrorCode status = U_ZERO_ERROR;
    const ::icu::Locale where((locale ? *locale : Locale::current()).identifier().c_str());
    ::icu::MeasureFormat format(where, UMEASFMT_WIDTH_SHORT, status);
    if (U_FAILURE(status))
        return std::nullopt;
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds.
    const long long parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    ::icu::MeasureUnit* (*units[])(UErrorCode&) = {&::icu::MeasureUnit::createHour,
                                                   &::icu::MeasureUnit::createMinute,
                                                   &::icu::MeasureUnit::createSecond};
    // Units that are zero are left out; a span of no time at all is told in seconds.
    std::vector<::icu::Measure> measures;
    for (std::size_t i = 0; i < 3; ++i) {
        // The seconds are kept at zero only if nothing was added before: 3600 gives hours alone, 0
        // gives zero seconds.
        if (parts[i] == 0 && !(i == 2 && measures.empty()))
            continue;
        std::unique_ptr<::icu::MeasureUnit> unit(units[i](status));
        if (U_FAILURE(status) || !unit)
            return std::nullopt;
        // Measure takes ownership of the unit, hence the release.
        measures.emplace_back(::icu::Formattable(static_cast<int64_t>(parts[i])), unit.release(), status);
        if (U_FAILURE(status))
            return std::nullopt;
    }
    ::icu::UnicodeString text;
    ::icu::FieldPosition position(::icu::FieldPosition::DONT_CARE);
    format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return icu::toUtf8(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

} // namespace hvk
