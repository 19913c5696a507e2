/*
 * Turns bytes into Base64 text and back, in the standard alphabet with padding or in the URL
 * alphabet without it. Both encoders run through one bit-packing routine, and both decoders
 * through one strict routine driven by a lookup table for the alphabet. The public decoders settle
 * length and padding first, then hand over the bare characters. Nothing is kept between calls: the
 * tables are compile-time constants.
 */
#include "foundation/Base64.h"

#include <array>

namespace hvk {

namespace {

constexpr std::string_view standardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view urlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Cannot clash with a real value, since those run from 0 to 63.
constexpr std::uint8_t invalid = 0xFF;

constexpr std::array<std::uint8_t, 256> reverseTable(std::string_view alphabet) {
    std::array<std::uint8_t, 256> table{};
    table.fill(invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr auto standardValues = reverseTable(standardAlphabet);
constexpr auto urlValues = reverseTable(urlAlphabet);

std::string encode(ByteView bytes, std::string_view alphabet, bool pad) {
    std::string text;
    // Four characters for each started group of three bytes: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0)
        return text;
    // Missing bytes count as zero bits. The single byte 0x4D gives the group 0x4D0000, whose top
    // two sextets are 19 and 16: "TQ", or "TQ==" with padding.
    std::uint32_t group = bytes[i] << 16;
    if (rest == 2)
        group |= bytes[i + 1] << 8;
    text += alphabet[(group >> 18) & 63];
    text += alphabet[(group >> 12) & 63];
    if (rest == 2)
        text += alphabet[(group >> 6) & 63];
    if (pad)
        text.append(3 - rest, '=');
    return text;
}

// Decodes unpadded characters; a final partial group of 2 or 3 characters must leave its unused
// bits zero.
std::optional<Data> decodeBody(std::string_view body, const std::array<std::uint8_t, 256>& values) {
    // A lone last character carries 6 bits, too few for a byte.
    const std::size_t rest = body.size() % 4;
    if (rest == 1)
        return std::nullopt;
    Data bytes;
    bytes.reserve(body.size() / 4 * 3 + rest);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : body) {
        const std::uint8_t value = values[static_cast<unsigned char>(c)];
        if (value == invalid)
            return std::nullopt;
        group = (group << 6) | value;
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits: one byte and 4 unused bits. "TQ" gives 0x4D0 and so the byte
    // 0x4D; "TR" gives 0x4D1 and is refused, so two spellings cannot stand for the same byte.
    if (count == 2) {
        if ((group & 0x0F) != 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (count == 3) {
        if ((group & 0x03) != 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

// The text without its '=' padding (at most two); the caller checks the length.
std::string_view withoutPadding(std::string_view text) {
    // A third '=' stays in the text and then fails the table lookup in decodeBody.
    for (int i = 0; i < 2 && !text.empty() && text.back() == '='; ++i)
        text.remove_suffix(1);
    return text;
}

ByteView bytesOf(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

} // namespace

std::string base64Encoded(ByteView bytes) {
    return encode(bytes, standardAlphabet, true);
}
std::string base64Encoded(std::string_view bytes) {
    return base64Encoded(bytesOf(bytes));
}

std::optional<Data> base64Decoded(std::string_view text) {
    // Padding is required here: "TQ==" passes, "TQ" does not.
    if (text.size() % 4 != 0)
        return std::nullopt;
    return decodeBody(withoutPadding(text), standardValues);
}

std::string base64urlEncoded(ByteView bytes) {
    return encode(bytes, urlAlphabet, false);
}
std::string base64urlEncoded(std::string_view bytes) {
    return base64urlEncoded(bytesOf(bytes));
}

std::optional<Data> base64urlDecoded(std::string_view text) {
    const std::string_view body = withoutPadding(text);
    // "TQ" and "TQ==" are both read, "TQ=" is not.
    if (body.size() != text.size() && text.size() % 4 != 0)
        return std::nullopt; // padded, but wrongly
    return decodeBody(body, urlValues);
}

} // namespace hvk
