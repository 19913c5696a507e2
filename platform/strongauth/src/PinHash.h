#pragma once
// The SDK PIN is never kept: only a salted PBKDF2-HMAC-SHA256 hash of it.
#include "SdkState.h"
#include "security/Bytes.h"

#include <string_view>

namespace hvk::strongauth {

inline constexpr int pinHashIterations = 100'000;
inline constexpr std::size_t pinLength = 6;

/// Six ASCII digits.
bool isValidPinFormat(std::string_view pin);
/// A new random 16-byte salt and the 32-byte hash.
PinRecord hashPin(std::string_view pin, int iterations = pinHashIterations);
/// Recomputes with the record's salt and count and compares in constant time; false for a damaged record.
bool verifyPin(std::string_view pin, const PinRecord& record);
/// PBKDF2-HMAC-SHA256 (OpenSSL's).
Data pbkdf2SHA256(std::string_view password, ByteView salt, int iterations, std::size_t length);

} // namespace hvk::strongauth
