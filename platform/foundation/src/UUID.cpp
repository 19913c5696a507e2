/*
 * Creates UUIDs from system random bytes, converts them to and from the 36-character hyphenated
 * text, and hashes them.
 */
#include "foundation/UUID.h"

#include "foundation/AsciiText.h"
#include "foundation/SystemRandom.h"

#include <cerrno>
#include <system_error>

#include <sys/random.h>

namespace hvk {

namespace {

// Text offsets of the hyphens of the 8-4-4-4-12 form.
constexpr std::array<int, 4> hyphenOffsets{8, 13, 18, 23};
constexpr std::size_t textLength = 36;

bool isHyphenOffset(std::size_t offset) noexcept {
    for (const int hyphen : hyphenOffsets)
        if (offset == static_cast<std::size_t>(hyphen))
            return true;
    return false;
}

} // namespace

UUID UUID::random() {
    Bytes bytes{};
    fillSystemRandom(bytes.data(), bytes.size());
    // The masks clear the bits that the constants then set: a byte of 0xFF becomes 0x4F here and
    // 0xBF in the next line. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1 (RFC 4122)
    return UUID(bytes);
}

// Accepts digits in either case, but no braces and no other length. The length check up front
// keeps every read in bounds and fixes the digit pairs at 16, which exactly fills the array.
std::optional<UUID> UUID::parse(std::string_view text) noexcept {
    if (text.size() != textLength)
        return std::nullopt;
    Bytes bytes{};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isHyphenOffset(i)) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = ascii::hexDigitValue(text[i]);
        const int low =
            ascii::hexDigitValue(text[i + 1]); // groups have even lengths: a pair never straddles a hyphen
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = static_cast<std::uint8_t>(high << 4 | low);
        i += 2;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(textLength);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Byte 4 follows eight digits, which puts the first hyphen at offset 8, as parse expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes_[i] >> 4];
        text += digits[bytes_[i] & 0x0F];
    }
    return text;
}

} // namespace hvk

std::size_t std::hash<hvk::UUID>::operator()(const hvk::UUID& uuid) const noexcept {
    std::uint64_t high = 0, low = 0;
    for (int i = 0; i < 8; ++i)
        high = high << 8 | uuid.bytes()[static_cast<std::size_t>(i)];
    for (int i = 8; i < 16; ++i)
        low = low << 8 | uuid.bytes()[static_cast<std::size_t>(i)];
    // Multiplying one half before the XOR keeps UUIDs with two equal halves from all hashing
    // alike.
    return std::hash<std::uint64_t>{}(high ^ (low * 0x9e3779b97f4a7c15ULL));
}
