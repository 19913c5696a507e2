#include "VestrelCore/Extensions/PaymentReferenceChecks.h"

#include "VestrelCore/Extensions/IbanTextScanning.h"
#include "foundation/NumberFormatter.h"

#include <charconv>
#include <cstdint>

namespace hvk {

namespace {

constexpr std::size_t paymentReferenceLengthLimit = 28; // a QR reference has 27, ISR ones fewer
constexpr std::size_t qrReferenceLength = 27;
constexpr std::size_t postalAccountMiddleLength = 6;
constexpr std::size_t creditorReferenceMinimumLength = 5; // "RF", check digits, one character
constexpr std::size_t creditorReferenceMaximumLength = 25;

// The carry after each (carry, digit) pair, so that the walk over the digits is one lookup each.
constexpr auto nextCarry = [] {
    std::array<std::array<std::uint8_t, 10>, 10> table{};
    for (std::size_t carry = 0; carry < 10; ++carry)
        for (std::size_t digit = 0; digit < 10; ++digit)
            table[carry][digit] = static_cast<std::uint8_t>(modulo10CarryTable[(carry + digit) % 10]);
    return table;
}();

// The value of an integer text as a signed 64-bit number, an optional leading sign allowed.
std::optional<std::int64_t> readInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !detail::isAsciiDigit(text.front()))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (error != std::errc{} || end != text.data() + text.size() || magnitude > limit)
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
}

// Two ASCII digits are a number in every locale; anything else is left to a number formatter with
// the default settings of the current locale.
bool leadReadsAsNumber(const std::string& lead) {
    if (lead.size() == 2 && detail::isAsciiDigit(lead[0]) && detail::isAsciiDigit(lead[1]))
        return true;
    return NumberFormatter().number(lead).has_value();
}

} // namespace

// The check digit is the one that brings the carry back to 0, and only 0 maps to 0 in the
// table, so a reference is correct exactly when the carry over all its digits ends at 0.

bool isValidModulo10Reference(std::string_view text) {
    std::size_t carry = 0;
    std::size_t digitCount = 0;
    while (!text.empty()) {
        const auto decoded = detail::decodeCodePoint(text);
        if (!decoded)
            return false;
        text.remove_prefix(decoded->size);
        if (decoded->value >= U'0' && decoded->value <= U'9') {
            carry = nextCarry[carry][decoded->value - U'0'];
            ++digitCount;
        } else if (decoded->value >= 0x80 && detail::isNumberCharacter(decoded->value)) {
            return false; // a numeral of another script has no decimal digit value here
        }
    }
    return digitCount > 2 && carry == 0;
}

bool isValidPaymentReference(std::string_view text) {
    if (!isValidModulo10Reference(text)) // also refuses text that is not UTF-8
        return false;
    // Length and first two characters of the normalised text, without building it.
    std::size_t length = 0;
    std::string lead;
    const auto append = [&](std::string_view character) {
        if (++length <= 2)
            lead += character;
    };
    while (!text.empty() && length < paymentReferenceLengthLimit) {
        const auto decoded = detail::decodeCodePoint(text);
        if (!decoded)
            return false;
        const char32_t c = decoded->value;
        const std::string_view typed = text.substr(0, decoded->size);
        text.remove_prefix(decoded->size);
        if (c == U' ')
            continue;
        if (c < 0x80) {
            const char upper = static_cast<char>(c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c);
            append(std::string_view(&upper, 1));
        } else if (const auto expansion = detail::asciiUpperCaseOf(c); !expansion.empty()) {
            for (std::size_t i = 0; i < expansion.size(); ++i)
                append(expansion.substr(i, 1));
        } else {
            append(typed);
        }
    }
    return length < paymentReferenceLengthLimit && leadReadsAsNumber(lead);
}

bool isValidQrReference(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c == ' ')
            continue;
        if (!detail::isAsciiDigit(c) || digits.size() == qrReferenceLength)
            return false;
        digits += c;
    }
    return digits.size() == qrReferenceLength && isValidModulo10Reference(digits);
}

bool isValidCreditorReference(std::string_view text) {
    if (text.empty())
        return true;
    detail::IbanCharacters characters;
    if (!characters.read(text) || characters.tooLong())
        return false;
    const auto reference = characters.view();
    return reference.size() >= creditorReferenceMinimumLength &&
           reference.size() <= creditorReferenceMaximumLength && reference.starts_with("RF") &&
           detail::isAsciiDigit(reference[2]) && detail::isAsciiDigit(reference[3]) &&
           detail::hasMod97CheckDigits(reference);
}

std::optional<std::string> normalizedPostalAccount(std::string_view text) {
    const auto firstDash = text.find('-');
    if (firstDash == std::string_view::npos)
        return std::nullopt;
    const auto secondDash = text.find('-', firstDash + 1);
    if (secondDash == std::string_view::npos || text.find('-', secondDash + 1) != std::string_view::npos)
        return std::nullopt;
    const auto middle = text.substr(firstDash + 1, secondDash - firstDash - 1);
    const std::size_t middleLength = detail::countCharacters(middle).value_or(middle.size());
    std::string result(text.substr(0, firstDash));
    if (middleLength < postalAccountMiddleLength)
        result.append(postalAccountMiddleLength - middleLength, '0');
    result += middle;
    result += text.substr(secondDash + 1);
    return result;
}

bool isValidPostalAccount(std::string_view text) {
    const auto length = detail::countCharacters(text);
    if (!length || *length <= 2)
        return false;
    const auto account = normalizedPostalAccount(text);
    return account && isValidModulo10Reference(*account);
}

std::string formattedPostalAccount(std::string_view text) {
    const auto length = detail::countCharacters(text);
    if (text.find('-') != std::string_view::npos || !length || *length < 3)
        return std::string(text);
    const std::size_t middleStart = detail::byteOffsetOfCharacter(text, 2);
    const std::size_t lastStart = detail::byteOffsetOfCharacter(text, *length - 1);
    const auto middle = readInteger(text.substr(middleStart, lastStart - middleStart)).value_or(0);
    std::string result(text.substr(0, middleStart));
    result += '-';
    result += std::to_string(middle);
    result += '-';
    result += text.substr(lastStart);
    return result;
}

} // namespace hvk
