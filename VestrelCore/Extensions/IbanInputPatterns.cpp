#include "VestrelCore/Extensions/IbanInputPatterns.h"

#include "VestrelCore/Extensions/IbanTextScanning.h"

#include <algorithm>
#include <regex>
#include <string>

namespace hvk {

// The fixed patterns are matched by hand rather than through a regular-expression engine: they
// run on every keystroke, and a backtracking engine's stack grows with the length of the text.

namespace {

using detail::isAsciiDigit;
using detail::isAsciiLetter;
using detail::isAsciiUpper;

bool all(std::string_view text, bool (*test)(char)) {
    return std::all_of(text.begin(), text.end(), test);
}

constexpr std::size_t fullyMatchesTextLimit = 2048;

bool isUpperOrDigit(char c) {
    return isAsciiUpper(c) || isAsciiDigit(c);
}

// Line ends that '.' does not match.
bool isLineTerminator(char32_t c) {
    return (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

} // namespace

bool startsWithThreeDigits(std::string_view text) {
    return text.size() >= 3 && all(text.substr(0, 3), isAsciiDigit);
}

bool containsCountryCheckDigits(std::string_view text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (isAsciiLetter(text[i]) && isAsciiLetter(text[i + 1]) && isAsciiDigit(text[i + 2]))
            return true;
    return false;
}

bool isRecipientNameInput(std::string_view text) {
    return !startsWithThreeDigits(text) && !containsCountryCheckDigits(text);
}

bool fullyMatches(std::string_view text, std::string_view pattern) {
    // The standard engine recurses about once per character matched and would run out of stack
    // on a very long text; no field these patterns serve comes near this length.
    if (text.size() > fullyMatchesTextLimit)
        return false;
    try {
        const std::regex expression(pattern.begin(), pattern.end());
        using Iterator = std::regex_iterator<std::string_view::const_iterator>;
        const Iterator end;
        Iterator match(text.begin(), text.end(), expression);
        if (match == end)
            return false;
        const bool coversText =
            match->position() == 0 && static_cast<std::size_t>(match->length()) == text.size();
        return coversText && ++match == end;
    } catch (const std::regex_error&) {
        return false;
    }
}

bool isIbanInputPrefix(std::string_view text) {
    // Every accepted character is ASCII, so the byte count is the character count.
    switch (text.size()) {
    case 1:
    case 2:
        return all(text, isAsciiLetter);
    case 3:
    case 4:
        return all(text.substr(0, 2), isAsciiLetter) && all(text.substr(2), isAsciiDigit);
    default:
        return text.size() >= 5 && all(text.substr(0, 2), isAsciiLetter) &&
               all(text.substr(2, 2), isAsciiDigit) && all(text.substr(4), isUpperOrDigit);
    }
}

bool isIsinFormat(std::string_view text) {
    return text.size() == 12 && all(text.substr(0, 2), isAsciiLetter) && all(text.substr(2), isUpperOrDigit);
}

bool isZipAndTownLine(std::string_view text) {
    const auto digits =
        static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), isAsciiDigit) - text.begin());
    if (digits < 4 || digits >= text.size() || text[digits] != ' ')
        return false;
    auto rest = text.substr(digits + 1);
    if (rest.empty())
        return false;
    while (!rest.empty()) {
        const auto decoded = detail::decodeCodePoint(rest);
        if (!decoded || isLineTerminator(decoded->value))
            return false;
        rest.remove_prefix(decoded->size);
    }
    return true;
}

} // namespace hvk
