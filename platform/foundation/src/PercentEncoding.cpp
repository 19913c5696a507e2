/*
 * Percent-encodes text byte by byte, leaving the bytes that `keep` accepts. A character of several
 * UTF-8 bytes becomes several triplets: "é" (C3 A9) gives "%C3%A9".
 */
#include "foundation/PercentEncoding.h"

namespace hvk {

bool isUnreservedURLCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(std::string_view text, bool (*keep)(unsigned char)) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, because a negative char would index outside `hex`.
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace hvk
