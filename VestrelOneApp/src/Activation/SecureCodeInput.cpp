#include "VestrelOneApp/Activation/SecureCodeInput.h"

#include "VestrelCore/Extensions/StringUtilities.h"

#include <algorithm>
#include <cstddef>

namespace hvk {
namespace {

/// Blanks (every Unicode white space), invisible breaks and the dashes and hyphens a code is
/// grouped with. The zero-width joiners are not among them: they hold emoji together.
bool isCodeSeparator(char32_t c) {
    constexpr char32_t singles[] = {0x0020, 0x0085, 0x00A0, 0x1680, 0x2028, 0x2029, 0x202F,
                                    0x205F, 0x3000, 0x200B, 0x200E, 0x200F, 0x2060, 0xFEFF,
                                    0x002D, 0x00AD, 0x2212, 0xFE58, 0xFE63, 0xFF0D};
    for (char32_t single : singles)
        if (c == single)
            return true;
    return (c >= 0x0009 && c <= 0x000D) || (c >= 0x2000 && c <= 0x200A) || (c >= 0x2010 && c <= 0x2015);
}

/// The length of the UTF-8 sequence at `at` and its code point; a byte that starts no valid
/// sequence (overlong ones included) is one unit of its own and never a separator.
std::size_t codeUnitAt(std::string_view text, std::size_t at, char32_t& codePoint) {
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[at]);
    codePoint = lead;
    if (lead < 0x80)
        return 1;
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    codePoint = 0xFFFD;
    if (length == 0 || at + length > text.size())
        return 1;
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 1;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest[length])
        return 1;
    codePoint = value;
    return length;
}

} // namespace

SecureCodeInput readSecureCodeInput(std::string_view text, int totalCharacters) {
    SecureCodeInput input;
    input.code.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        const auto length = codeUnitAt(text, at, codePoint);
        if (!isCodeSeparator(codePoint))
            input.code.append(text.substr(at, length));
        at += length;
    }
    input.tooLong = characterCount(input.code) > static_cast<std::size_t>(std::max(totalCharacters, 0));
    return input;
}

} // namespace hvk
