#pragma once
// Percent-encoding of bytes (RFC 3986): the bytes a predicate keeps stay, every other byte becomes
// "%" and two upper-case hex digits. The URL type encodes its parts with it.
#include <string>
#include <string_view>

namespace hvk {

/// ASCII letters, digits and "-", ".", "_", "~": the characters no URL part needs escaped.
bool isUnreservedURLCharacter(unsigned char c);

std::string percentEncoded(std::string_view text, bool (*keep)(unsigned char) = isUnreservedURLCharacter);

} // namespace hvk
