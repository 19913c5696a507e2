#pragma once
// `DateFormatter`: localized date texts from fixed patterns ("dd.MM.yyyy"), templates
// ("dd MMM yyyy", best pattern for the locale) or date and time styles; strict parsing.
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class DateFormatter {
public:
    enum class Style { none, short_, medium, long_, full };

    DateFormatter();

    const std::string& dateFormat() const { return dateFormat_; }
    /// A fixed pattern; it replaces the styles.
    void setDateFormat(std::string pattern) { dateFormat_ = std::move(pattern); }
    /// The locale's best pattern for the fields of `templateText`, for the current locale setting.
    void setLocalizedDateFormatFromTemplate(std::string_view templateText);

    Style dateStyle() const { return dateStyle_; }
    Style timeStyle() const { return timeStyle_; }
    /// Setting a style clears the fixed pattern.
    void setDateStyle(Style style);
    void setTimeStyle(Style style);
    /// "Today", "Yesterday" ... for dates near now, with a date style.
    void setDoesRelativeDateFormatting(bool relative) { relative_ = relative; }

    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale) { locale_ = std::move(locale); }
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone) { timeZone_ = std::move(zone); }

    /// Empty when there is neither a pattern nor a style.
    std::string string(Date date) const;
    /// The whole text must match; none otherwise.
    std::optional<Date> date(std::string_view text) const;

private:
    std::string dateFormat_;
    Style dateStyle_ = Style::none;
    Style timeStyle_ = Style::none;
    bool relative_ = false;
    Locale locale_;
    TimeZone timeZone_;
};

} // namespace hvk
