/*
 * Small text helpers that keep no state apart from one cached pattern and leave their input
 * unchanged.
 */
#include "VestrelPayments/Recipients/RecipientTexts.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "foundation/RegularExpression.h"

#include <charconv>

namespace hvk {

// Lines are kept in order, and a line holding just a space is not empty and stays.
std::vector<std::string> removingEmptyLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (!line.empty())
            kept.push_back(line);
    return kept;
}

namespace {

bool isFormatCharacter(char32_t scalar) {
    return scalar == 0x00AD || scalar == 0x061C || scalar == 0x180E ||
           (scalar >= 0x200B && scalar <= 0x200F) || (scalar >= 0x202A && scalar <= 0x202E) ||
           (scalar >= 0x2060 && scalar <= 0x2069) || scalar == 0xFEFF;
}

} // namespace

std::string removingFormatCharacters(std::string_view text) {
    // Invalid text goes back unchanged, because the loop relies on decoding whole scalars. For A,
    // U+200B, B the loop stops at bytes 0, 1 and 4, drops the middle scalar and returns AB.
    if (!isValidUtf8(text))
        return std::string(text);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto scalar = utf8::scalarAt(text, i);
        if (!isFormatCharacter(scalar.value))
            kept.append(text.substr(i, scalar.length));
        i += scalar.length;
    }
    return kept;
}

// Accepts a whole number with an optional sign: +762 and 00762 both give 762, while 762a, a
// leading space or a value beyond 64 bits gives none. The plus is removed by hand because
// from_chars does not accept it, and +-5 is refused here since the remaining -5 would parse.
std::optional<std::int64_t> clearingNumberValue(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty() || text == "-")
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Bytes outside a to z stay as they are, so UTF-8 letters survive: Zürich becomes ZüRICH.
std::string uppercasedAscii(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool containsPostFinance(std::string_view line) {
    // Any Unicode white space between the words (a no-break space from a pasted address too),
    // letters compared without a locale.
    static const auto pattern = RegularExpression::make("post[\\s]*finance", {.caseInsensitive = true});
    // If the pattern could not be made, the answer is false for whatever line is given.
    return pattern && pattern->hasMatch(line);
}

} // namespace hvk
