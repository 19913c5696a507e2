/*
 * Fills the placeholders of a text from a list of typed values. formatText walks the format from
 * '%' to '%', lets readSpecifier decide whether a form is known, and writes the value when its
 * type fits. Whatever cannot be filled is copied as it stands, so a faulty text gives an odd
 * string and no error. Filled-in values are not scanned again, so a '%' inside an argument stays
 * plain text.
 */
#include "VestrelCore/L10n/TextFormat.h"

#include "foundation/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace hvk {
namespace {

enum class Conversion { text, integer, floating };

// What readSpecifier found out about one placeholder. The length lets formatText step over it, or
// copy it unchanged when no value fits.
struct Specifier {
    Conversion conversion = Conversion::text;
    std::optional<std::size_t> position; // 1-based, from "%<n>$"
    std::optional<int> precision;        // "%.<n>f"
    std::size_t length = 0;              // characters from the '%' on
};

// Reads a run of decimal digits at `at`; none when there is none or it is absurdly long.
std::optional<std::size_t> readNumber(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    std::size_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Six digits are accepted and a seventh gives none, so the value stays below 1000000 and
        // cannot overflow. `at` has moved even when the result is none.
        if (at - start >= 6)
            return std::nullopt;
        value = value * 10 + std::size_t(text[at] - '0');
        ++at;
    }
    if (at == start)
        return std::nullopt;
    return value;
}

// The specifier that starts with the '%' at `start`; none for any form we do not fill.
std::optional<Specifier> readSpecifier(std::string_view text, std::size_t start) {
    Specifier found;
    std::size_t at = start + 1;
    {
        // Digits are a position only if a '$' follows, so they are read with a copy of the cursor.
        // In "%5f" the cursor stays on the 5, which fits no conversion below, and the form is
        // refused.
        std::size_t probe = at;
        if (auto number = readNumber(text, probe); number && probe < text.size() && text[probe] == '$') {
            // Positions count from 1. formatText subtracts 1, and a 0 would wrap around to a huge
            // index.
            if (*number == 0)
                return std::nullopt;
            found.position = *number;
            at = probe + 1;
        }
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        auto digits = readNumber(text, at);
        // A point without digits, as in "%.f", is refused. The limit of 17 keeps the output within
        // the buffer of fixed.
        if (!digits || *digits > 17)
            return std::nullopt;
        found.precision = int(*digits);
    }
    const std::string_view rest = text.substr(std::min(at, text.size()));
    // Only the start of the rest is compared, so in "%@s" the "s" is ordinary text. A precision is
    // accepted with "f" alone: "%.2@" and "%.2lld" are not filled.
    if (rest.starts_with("@") && !found.precision) {
        found.conversion = Conversion::text;
        at += 1;
    } else if (rest.starts_with("lld") && !found.precision) {
        found.conversion = Conversion::integer;
        at += 3;
    } else if (rest.starts_with("f")) {
        found.conversion = Conversion::floating;
        at += 1;
    } else {
        return std::nullopt;
    }
    // For "%2$.3f" this is 6.
    found.length = at - start;
    return found;
}

// Expects a precision from 0 to 17, which the callers ensure. With precision 2 and a comma as
// separator, 1234.5 becomes "1234,50".
std::string fixed(double value, int precision, const std::string& separator) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The largest double has 309 integer digits; precision is at most 17.
    std::array<char, 360> buffer{};
    // to_chars ignores the locale and writes '.', which is why the separator is put in afterwards.
    // With precision 0 there is no point to replace.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    if (error != std::errc())
        return {};
    std::string text(buffer.data(), end);
    if (auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace

// Formats 1.5 with exactly one fraction digit and takes what stands between the '1' and the '5':
// "1,5" gives ",". The separator may be longer than one byte.
std::string decimalSeparator(const Locale& locale) {
    NumberFormatter formatter;
    formatter.locale = locale;
    formatter.numberStyle = NumberFormatter::Style::decimal;
    formatter.usesGroupingSeparator = false;
    formatter.minimumFractionDigits = 1;
    formatter.maximumFractionDigits = 1;
    const std::string text = formatter.string(Decimal::parse("1.5").value_or(Decimal()));
    const auto first = text.find('1');
    const auto last = text.rfind('5');
    // Falls back to "." when the number format does not show the digits as '1' and '5', or puts
    // nothing between them.
    if (first == std::string::npos || last == std::string::npos || last <= first + 1)
        return ".";
    return text.substr(first + 1, last - first - 1);
}

std::string formatText(std::string_view format, std::span<const TextArgument> arguments,
                       const Locale& locale) {
    std::string result;
    result.reserve(format.size());
    std::optional<std::string> separator; // looked up only when a "%f" is filled
    std::size_t nextArgument = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        if (percent == std::string_view::npos) {
            result.append(format.substr(at));
            break;
        }
        result.append(format.substr(at, percent - at));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            result.push_back('%');
            at = percent + 2;
            continue;
        }
        const auto found = readSpecifier(format, percent);
        if (!found) {
            // Writes just the '%' and goes on right behind it, so the "s" of "%s" is copied as
            // ordinary text in the next turn. A '%' at the very end of the text comes through here
            // too.
            result.push_back('%');
            at = percent + 1;
            continue;
        }
        const std::string_view written = format.substr(percent, found->length);
        at = percent + found->length;
        // A numbered specifier does not move the running counter: "%2$@ %@" with "a" and "b" gives
        // "b a". An unnumbered one moves it even if it cannot be filled, so "%lld %@" with "x" and
        // "y" gives "%lld y".
        const std::size_t index = found->position ? *found->position - 1 : nextArgument++;
        if (index >= arguments.size()) {
            result.append(written);
            continue;
        }
        const TextArgument& argument = arguments[index];
        switch (found->conversion) {
        case Conversion::text:
            // The type has to match exactly and nothing is converted: an integer passed for "%f"
            // leaves the "%f" in the text.
            if (auto* text = std::get_if<std::string>(&argument))
                result.append(*text);
            else
                result.append(written);
            break;
        case Conversion::integer:
            if (auto* number = std::get_if<std::int64_t>(&argument))
                result.append(std::to_string(*number));
            else
                result.append(written);
            break;
        case Conversion::floating:
            if (auto* number = std::get_if<double>(&argument)) {
                // Asking the number format is done at most once per call, however many "%f" the
                // text has.
                if (!separator)
                    separator = decimalSeparator(locale);
                // Without a precision six fraction digits are written, so 1.5 becomes "1.500000"
                // with a point as separator.
                result.append(fixed(*number, found->precision.value_or(6), *separator));
            } else if (auto* fixedPoint = std::get_if<FixedPointNumber>(&argument)) {
                if (!separator)
                    separator = decimalSeparator(locale);
                // The digits of the value win over the precision in the text: "%.1f" with 2.5 and
                // 2 digits gives "2.50". Clamping keeps the count within what fixed can take, so a
                // negative one becomes 0.
                result.append(fixed(fixedPoint->value, std::clamp(fixedPoint->digits, 0, 17), *separator));
            } else {
                result.append(written);
            }
            break;
        }
    }
    return result;
}

} // namespace hvk
