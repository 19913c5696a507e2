/*
 * Filters and checks a number while it is typed, and binds a field's text to a decimal value. The
 * binding's write path gets the separator from the formatter, drops other characters, applies the
 * check and parses the stored text into the value; its read path chooses between typed and
 * formatted text. Both paths share one formatter, whose grouping flag is set from the focus at
 * each read.
 */
#include "VestrelCore/Extensions/DecimalInput.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "foundation/RegularExpression.h"

#include <algorithm>
#include <memory>

namespace hvk {

namespace {

const RegularExpression& leadingNumberRegex() {
    // Accepts any Unicode number character, a wider class than the decimal digits (Nd) that the
    // filter below keeps.
    static const RegularExpression regex = RegularExpression::make("^\\p{N}").value();
    return regex;
}

const RegularExpression& decimalDigitRegex() {
    static const RegularExpression regex = RegularExpression::make("^\\p{Nd}$").value();
    return regex;
}

// Keeps the decimal digits and the characters that occur in `separator`.
std::string digitsAndSeparator(std::string_view text, std::string_view separator) {
    const auto separatorCharacters = characters(separator);
    std::string kept;
    for (std::string_view character : characters(text)) {
        const bool partOfSeparator = std::find(separatorCharacters.begin(), separatorCharacters.end(),
                                               character) != separatorCharacters.end();
        if (partOfSeparator || decimalDigitRegex().hasMatch(character))
            kept.append(character);
    }
    return kept;
}

} // namespace

bool isValidDecimalInput(std::string_view text, std::string_view separator, int maxFractionDigits) {
    const auto all = characters(text);
    if (!all.empty() && !leadingNumberRegex().hasMatch(all.front()))
        return false;
    const auto separators = std::count(all.begin(), all.end(), separator);
    if (separators > 1)
        return false;
    if (separators == 0)
        return true;
    // Needed apart from the count below: "12." has no characters after the separator and would
    // pass a limit of 0.
    if (maxFractionDigits == 0)
        return false;
    // Exactly one separator is present here, so `at` is valid and `at + 1` is at most the end. For
    // "12.345" the distance is 3, which a limit of 2 refuses.
    const auto at = std::find(all.begin(), all.end(), separator);
    return std::distance(at + 1, all.end()) <= maxFractionDigits;
}

NumberFormatter decimalNumberFormatter(int minimumFractionDigits, int maximumFractionDigits) {
    NumberFormatter formatter;
    formatter.numberStyle = NumberFormatter::Style::decimal;
    formatter.locale = Locale::current();
    // Digits past the maximum are cut: 1.239 with a maximum of 2 gives 1.23.
    formatter.roundingMode = NumberFormatter::RoundingMode::down;
    formatter.minimumFractionDigits = minimumFractionDigits;
    formatter.maximumFractionDigits = maximumFractionDigits;
    return formatter;
}

NumberFormatter decimalNumberFormatter(int fractionDigits) {
    return decimalNumberFormatter(fractionDigits, fractionDigits);
}

std::string decimalSeparator(const NumberFormatter& formatter) {
    if (formatter.decimalSeparator)
        return *formatter.decimalSeparator;
    // What the locale puts between the digits of 1.5.
    NumberFormatter probe = formatter;
    probe.minimumFractionDigits = 1;
    probe.maximumFractionDigits = 1;
    probe.usesGroupingSeparator = false;
    const std::string text = probe.string(Decimal::fromParts(false, 15, -1));
    // In "1.5" the positions are 0 and 2, so the one character between them is returned. Output
    // without an ASCII 1 and 5, or with nothing between them, falls back to ".".
    const auto first = text.find('1');
    const auto last = text.rfind('5');
    if (first == std::string::npos || last == std::string::npos || last <= first + 1)
        return ".";
    return text.substr(first + 1, last - first - 1);
}

Binding<std::string> decimalText(const Binding<Decimal>& value, const Binding<bool>& isEditing,
                                 int fractionDigits, const Binding<std::string>& text) {
    auto formatter = std::make_shared<NumberFormatter>(decimalNumberFormatter(fractionDigits));
    auto read = [value, isEditing, text, formatter] {
        const bool editing = isEditing.get();
        formatter->usesGroupingSeparator = !editing;
        std::string typed = text.get();
        // An empty text falls through even while editing, so an existing value appears ungrouped:
        // 1234.5 as "1234.50" with two fraction digits and "." as separator.
        if (editing && !typed.empty())
            return typed;
        const Decimal current = value.get();
        if (current.isZero())
            return typed;
        return formatter->string(current);
    };
    auto write = [value, text, formatter, fractionDigits](std::string newText) {
        const std::string separator = decimalSeparator(*formatter);
        std::string kept = digitsAndSeparator(newText, separator);
        if (isValidDecimalInput(kept, separator, fractionDigits))
            text.set(std::move(kept));
        // Parses the stored text, not `newText`, so after a refused edit the value still matches
        // the text that stays in the field.
        value.set(formatter->number(text.get()).value_or(Decimal()));
    };
    return Binding<std::string>(std::move(read), std::move(write));
}

} // namespace hvk
