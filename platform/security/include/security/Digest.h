#pragma once
// SHA-256 and HMAC-SHA256.
#include "security/Bytes.h"

#include <array>
#include <string>
#include <string_view>

namespace hvk {

class SHA256Digest {
public:
    static constexpr std::size_t byteCount = 32;
    explicit SHA256Digest(const std::array<std::uint8_t, byteCount>& bytes)
        : bytes_(bytes) {}

    const std::array<std::uint8_t, byteCount>& bytes() const { return bytes_; }
    Data data() const { return {bytes_.begin(), bytes_.end()}; }
    std::string hex(HexCase letterCase = HexCase::lower) const {
        return hexEncodedString(bytes_, letterCase);
    }
    /// "SHA256 digest: " and the lower-case hex digits. Callers persist this text, so it must not change.
    std::string description() const { return "SHA256 digest: " + hex(); }

    bool operator==(const SHA256Digest&) const = default;

private:
    std::array<std::uint8_t, byteCount> bytes_;
};

struct SHA256 {
    static SHA256Digest hash(ByteView data);
    static SHA256Digest hash(std::string_view text) { return hash(byteView(text)); }
};

/// HMAC-SHA256 of `message` under `key` (32 bytes).
Data hmacSHA256(ByteView key, ByteView message);
/// Constant-time check of a full 32-byte HMAC-SHA256 tag.
bool isValidHMACSHA256(ByteView tag, ByteView key, ByteView message);

} // namespace hvk
