#pragma once
// Base64 (RFC 4648 section 4) and base64url (section 5).
//
// Decoding is strict: only the alphabet's characters, no white space, and the unused low bits of
// the last character must be zero (so every byte sequence has exactly one accepted text).
// base64 needs its '=' padding; base64url is written without padding and read with or without it.
#include "foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

std::string base64Encoded(ByteView bytes);
std::string base64Encoded(std::string_view bytes);
/// None for a length that is not a multiple of 4, a foreign character, misplaced or surplus '='
/// or non-zero unused bits.
std::optional<Data> base64Decoded(std::string_view text);

std::string base64urlEncoded(ByteView bytes);
std::string base64urlEncoded(std::string_view bytes);
/// None for a length of 4n+1, a foreign character (also '+' and '/'), wrong padding or non-zero
/// unused bits.
std::optional<Data> base64urlDecoded(std::string_view text);

} // namespace hvk
