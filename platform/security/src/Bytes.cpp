/*
 * Converts bytes to hex text and back, two digits per byte with the high half first.
 */
#include "security/Bytes.h"

#include "foundation/AsciiText.h"

namespace hvk {

std::string hexEncodedString(ByteView bytes, HexCase letterCase) {
    const char* digits = letterCase == HexCase::lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // 0xAF gives index 10, then 15: "af" in lower case.
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0f]);
    }
    return text;
}

std::optional<Data> bytesFromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    Data bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // A negative value marks a non-digit, so "1g" yields none. Empty text yields an empty
        // buffer, not none.
        int hi = ascii::hexDigitValue(hex[i]), lo = ascii::hexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(std::uint8_t(hi << 4 | lo));
    }
    return bytes;
}

} // namespace hvk
