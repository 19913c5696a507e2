#pragma once
// HOTP (RFC 4226) and TOTP (RFC 6238): the counter- and time-based one-time passwords behind offline
// verification codes.
#include "security/Bytes.h"

#include <cstdint>
#include <string>

namespace hvk::strongauth {

enum class OtpHash { sha1, sha256, sha512 };

/// `digits` decimal digits (6..9) of the dynamically truncated HMAC of the 8-byte big-endian counter.
std::string hotp(ByteView key, std::uint64_t counter, int digits = 6, OtpHash hash = OtpHash::sha1);

/// HOTP of the number of whole `step`s since `t0`, both in seconds since 1970.
std::string totp(ByteView key, std::int64_t unixTime, int digits = 8, OtpHash hash = OtpHash::sha1,
                 std::int64_t step = 30, std::int64_t t0 = 0);

} // namespace hvk::strongauth
