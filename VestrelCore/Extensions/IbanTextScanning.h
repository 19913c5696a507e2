#pragma once
// Text scanning shared by the IBAN and payment-reference checks. Works on UTF-8 in place, with no
// allocation, so the checks stay cheap enough to run on every keystroke.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace hvk::detail {

struct DecodedCodePoint {
    char32_t value;
    std::size_t size; // bytes taken from the text
};

/// The code point at the start of `text`; absent for a malformed, overlong or surrogate sequence.
std::optional<DecodedCodePoint> decodeCodePoint(std::string_view text);

/// The number of characters (code points); absent when the text is not well-formed UTF-8.
std::optional<std::size_t> countCharacters(std::string_view text);

/// Byte offset of the character with index `index`, or the text's size when there are fewer.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index);

/// The upper-case form of a non-ASCII character when that form is made of ASCII letters only
/// (sharp s, dotless i, long s and the Latin ligatures); empty for every other character.
std::string_view asciiUpperCaseOf(char32_t codePoint);

/// Whether the character has a numeric value in Unicode (digits of all scripts, fractions,
/// Roman numerals, CJK numerals and the like).
bool isNumberCharacter(char32_t codePoint);

/// Upper-cased text with its blanks removed, kept only when it consists of A-Z and 0-9.
/// Longer input than the buffer holds is marked, since no check accepts such a text.
class IbanCharacters {
public:
    static constexpr std::size_t capacity = 40;

    /// Reads `text`; false when it holds anything but letters, digits and blanks once upper-cased.
    bool read(std::string_view text);

    bool tooLong() const { return tooLong_; }
    std::string_view view() const { return {buffer_.data(), size_}; }

private:
    void push(char c);

    std::array<char, capacity> buffer_{};
    std::size_t size_ = 0;
    bool tooLong_ = false;
};

/// ISO 7064 MOD 97-10 over text of A-Z and 0-9 whose first four characters are a prefix and its
/// two check digits (IBAN and RF creditor reference alike).
bool hasMod97CheckDigits(std::string_view normalized);

inline bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool isAsciiLetter(char c) {
    return isAsciiUpper(c) || (c >= 'a' && c <= 'z');
}

} // namespace hvk::detail
