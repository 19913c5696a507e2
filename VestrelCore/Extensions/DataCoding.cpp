#include "VestrelCore/Extensions/DataCoding.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "foundation/Base64.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace hvk {

std::optional<Data> base64URLDecoded(std::string_view text) {
    std::string standard(text);
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    switch (characterCount(text) % 4) {
    case 1:
        return std::nullopt;
    case 2:
        standard += "==";
        break;
    case 3:
        standard += "=";
        break;
    default:
        break;
    }
    return base64Decoded(standard);
}

std::string base64URLEncodedString(ByteView data) {
    std::string text = base64Encoded(data);
    text.erase(std::find(text.begin(), text.end(), '='), text.end());
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

std::size_t identity(ByteView data) {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<Color> colorFromHex(std::string_view text) {
    std::string digits;
    const std::string trimmed = trimmingWhitespaceAndNewlines(text);
    std::copy_if(trimmed.begin(), trimmed.end(), std::back_inserter(digits), [](char c) { return c != '#'; });

    // Scan the leading hexadecimal number as a scanner would, "0x" or "0X" before its digits
    // included; the length counts every character, the prefix too.
    std::string_view rest = digits;
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        rest.remove_prefix(2);
    std::uint64_t number = 0;
    std::size_t scanned = 0;
    for (char c : rest) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0 || scanned == 16)
            break;
        number = (number << 4) | static_cast<std::uint64_t>(value);
        ++scanned;
    }
    if (scanned == 0)
        return std::nullopt;
    const auto channel = [number](int shift) {
        return static_cast<double>((number >> shift) & 0xFF) / 255.0;
    };
    switch (characterCount(digits)) {
    case 8:
        return Color::rgba(channel(24), channel(16), channel(8), channel(0));
    case 6:
        return Color::rgba(channel(16), channel(8), channel(0), 1.0);
    default:
        return std::nullopt;
    }
}

} // namespace hvk
