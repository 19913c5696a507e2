#pragma once
// Codes, ids and secrets from the system's secure generator.
#include "security/Bytes.h"

#include <string>

namespace hvk::strongauth {

/// `count` characters of an alphabet without look-alikes (no 0/O, 1/I).
std::string randomActivationCode(std::size_t count = 32);
/// `count` decimal digits.
std::string randomDigits(std::size_t count = 16);
/// 32 lower-case hex digits.
std::string randomId();
/// base64url of 24 random bytes.
std::string randomToken();
/// 32 random bytes.
Data randomSecret();

/// Equal length and bytes, in time that does not depend on where they differ.
bool constantTimeEqual(ByteView a, ByteView b);

} // namespace hvk::strongauth
