/*
 * Formats a decimal as localized percent text. The constructor prepares one formatter through
 * makeFormatter, and description() gives a private copy the current locale, so instances that
 * share the formatter never disturb each other.
 */
#include "VestrelCore/Models/Percent.h"

#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"

namespace hvk {

namespace {

std::shared_ptr<const NumberFormatter> makeFormatter(int minimumDecimalPlaces) {
    auto formatter = std::make_shared<NumberFormatter>();
    formatter->numberStyle = NumberFormatter::Style::percent;
    // The percent style alone would scale by 100, turning 12.5 into 1250; a multiplier of 1 keeps
    // the number as given.
    formatter->multiplier = 1;
    formatter->roundingMode = NumberFormatter::RoundingMode::down;
    formatter->minimumFractionDigits = minimumDecimalPlaces;
    formatter->maximumFractionDigits = 10;
    return formatter;
}

} // namespace

Percent::Percent(Decimal value, int minimumDecimalPlaces)
    : value(value)
    , minimumDecimalPlaces(minimumDecimalPlaces)
    , formatter(makeFormatter(minimumDecimalPlaces)) {}

std::string Percent::description() const {
    // The shared formatter keeps its settings; the locale is the one current now.
    NumberFormatter current = *formatter;
    current.locale = Locale::current();
    return current.string(value);
}

} // namespace hvk
