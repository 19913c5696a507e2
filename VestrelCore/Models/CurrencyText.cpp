#include "VestrelCore/Models/CurrencyText.h"

#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"

#include <array>

namespace hvk {

namespace {

// UTF-8 forms of the spaces a formatter may put around a currency text.
constexpr std::array<std::string_view, 6> whiteSpaces{" ", "\t", "\u00a0", "\u202f", "\u2007", "\u2009"};

std::size_t whiteSpaceAt(std::string_view text, std::size_t position) {
    for (auto space : whiteSpaces)
        if (text.substr(position, space.size()) == space)
            return space.size();
    return 0;
}

std::size_t whiteSpaceEndingAt(std::string_view text, std::size_t end) {
    for (auto space : whiteSpaces)
        if (end >= space.size() && text.substr(end - space.size(), space.size()) == space)
            return space.size();
    return 0;
}

// What the locale puts between the thousands of a number. Some locales' data give one currency
// another mark (English in Switzerland groups euros with a comma, every other amount and number
// with an apostrophe); an amount is grouped as the region groups numbers, as it was typed.
std::string groupingOfNumbers(const Locale& locale) {
    thread_local std::string identifier, grouping;
    if (identifier == locale.identifier() && !grouping.empty())
        return grouping;
    NumberFormatter probe;
    probe.numberStyle = NumberFormatter::Style::decimal;
    probe.locale = locale;
    probe.usesGroupingSeparator = true;
    probe.maximumFractionDigits = 0;
    const std::string text = probe.string(Decimal(1234567));
    const auto one = text.find('1');
    const auto two = text.find('2');
    if (one == std::string::npos || two == std::string::npos || two <= one + 1)
        return {};
    identifier = locale.identifier();
    grouping = text.substr(one + 1, two - one - 1);
    return grouping;
}

} // namespace

std::string trimmingWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size())
        if (const auto length = whiteSpaceAt(text, begin))
            begin += length;
        else
            break;
    std::size_t end = text.size();
    while (end > begin)
        if (const auto length = whiteSpaceEndingAt(text.substr(0, end), end))
            end -= length;
        else
            break;
    return std::string(text.substr(begin, end - begin));
}

std::string currencyText(const Decimal& value, std::string_view currency, int digits) {
    NumberFormatter formatter;
    formatter.numberStyle = NumberFormatter::Style::currency;
    formatter.locale = Locale::current();
    if (auto grouping = groupingOfNumbers(formatter.locale); !grouping.empty())
        formatter.groupingSeparator = std::move(grouping);
    formatter.roundingMode = NumberFormatter::RoundingMode::down;
    formatter.minimumFractionDigits = digits;
    formatter.maximumFractionDigits = digits;
    formatter.currencyCode = std::string(currency);
    formatter.currencySymbol = std::string(currency);
    return trimmingWhiteSpace(formatter.string(value));
}

} // namespace hvk
