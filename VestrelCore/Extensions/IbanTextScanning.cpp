/*
 * Turns typed UTF-8 text into the plain character run that the IBAN arithmetic needs, then does
 * that arithmetic. `IbanCharacters::read` looks each byte up in a table built at compile time and
 * decodes a code point only where a byte is not ASCII, since such a character may still upper-case
 * to plain letters. `hasMod97CheckDigits` takes its values from the same table and expects text in
 * the form `view` returns. The counting and offset helpers share the decoder but differ on
 * malformed bytes: one gives up, the other steps over them.
 */
#include "VestrelCore/Extensions/IbanTextScanning.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace hvk::detail {

namespace {

// Both ends belong to the range. `isNumberCharacter` runs a binary search over the table, so its
// entries must stay in ascending order without overlap; an entry out of place could make others
// unreachable.
struct CodePointRange {
    char32_t first, last;
};

// Code points with a numeric value (Unicode 14), ASCII digits excluded.
// clang-format off
constexpr CodePointRange numberRanges[] = {
    {0xB2, 0xB3}, {0xB9, 0xB9}, {0xBC, 0xBE}, {0x660, 0x669}, {0x6F0, 0x6F9}, {0x7C0, 0x7C9},
    {0x966, 0x96F}, {0x9E6, 0x9EF}, {0x9F4, 0x9F9}, {0xA66, 0xA6F}, {0xAE6, 0xAEF}, {0xB66, 0xB6F},
    {0xB72, 0xB77}, {0xBE6, 0xBF2}, {0xC66, 0xC6F}, {0xC78, 0xC7E}, {0xCE6, 0xCEF}, {0xD58, 0xD5E},
    {0xD66, 0xD78}, {0xDE6, 0xDEF}, {0xE50, 0xE59}, {0xED0, 0xED9}, {0xF20, 0xF33}, {0x1040, 0x1049},
    {0x1090, 0x1099}, {0x1369, 0x137C}, {0x16EE, 0x16F0}, {0x17E0, 0x17E9}, {0x17F0, 0x17F9}, {0x1810, 0x1819},
    {0x1946, 0x194F}, {0x19D0, 0x19DA}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99}, {0x1B50, 0x1B59}, {0x1BB0, 0x1BB9},
    {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0x2070, 0x2070}, {0x2074, 0x2079}, {0x2080, 0x2089}, {0x2150, 0x2182},
    {0x2185, 0x2189}, {0x2460, 0x249B}, {0x24EA, 0x24FF}, {0x2776, 0x2793}, {0x2CFD, 0x2CFD}, {0x3007, 0x3007},
    {0x3021, 0x3029}, {0x3038, 0x303A}, {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3248, 0x324F}, {0x3251, 0x325F},
    {0x3280, 0x3289}, {0x32B1, 0x32BF}, {0x3405, 0x3405}, {0x3483, 0x3483}, {0x382A, 0x382A}, {0x3B4D, 0x3B4D},
    {0x4E00, 0x4E00}, {0x4E03, 0x4E03}, {0x4E07, 0x4E07}, {0x4E09, 0x4E09}, {0x4E5D, 0x4E5D}, {0x4E8C, 0x4E8C},
    {0x4E94, 0x4E94}, {0x4E96, 0x4E96}, {0x4EBF, 0x4EC0}, {0x4EDF, 0x4EDF}, {0x4EE8, 0x4EE8}, {0x4F0D, 0x4F0D},
    {0x4F70, 0x4F70}, {0x5104, 0x5104}, {0x5146, 0x5146}, {0x5169, 0x5169}, {0x516B, 0x516B}, {0x516D, 0x516D},
    {0x5341, 0x5341}, {0x5343, 0x5345}, {0x534C, 0x534C}, {0x53C1, 0x53C4}, {0x56DB, 0x56DB}, {0x58F1, 0x58F1},
    {0x58F9, 0x58F9}, {0x5E7A, 0x5E7A}, {0x5EFE, 0x5EFF}, {0x5F0C, 0x5F0E}, {0x5F10, 0x5F10}, {0x62FE, 0x62FE},
    {0x634C, 0x634C}, {0x67D2, 0x67D2}, {0x6F06, 0x6F06}, {0x7396, 0x7396}, {0x767E, 0x767E}, {0x8086, 0x8086},
    {0x842C, 0x842C}, {0x8CAE, 0x8CAE}, {0x8CB3, 0x8CB3}, {0x8D30, 0x8D30}, {0x9621, 0x9621}, {0x9646, 0x9646},
    {0x964C, 0x964C}, {0x9678, 0x9678}, {0x96F6, 0x96F6}, {0xA620, 0xA629}, {0xA6E6, 0xA6EF}, {0xA830, 0xA835},
    {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59}, {0xABF0, 0xABF9},
    {0xF96B, 0xF96B}, {0xF973, 0xF973}, {0xF978, 0xF978}, {0xF9B2, 0xF9B2}, {0xF9D1, 0xF9D1}, {0xF9D3, 0xF9D3},
    {0xF9FD, 0xF9FD}, {0xFF10, 0xFF19}, {0x10107, 0x10133}, {0x10140, 0x10178}, {0x1018A, 0x1018B}, {0x102E1, 0x102FB},
    {0x10320, 0x10323}, {0x10341, 0x10341}, {0x1034A, 0x1034A}, {0x103D1, 0x103D5}, {0x104A0, 0x104A9}, {0x10858, 0x1085F},
    {0x10879, 0x1087F}, {0x108A7, 0x108AF}, {0x108FB, 0x108FF}, {0x10916, 0x1091B}, {0x109BC, 0x109BD}, {0x109C0, 0x109CF},
    {0x109D2, 0x109FF}, {0x10A40, 0x10A48}, {0x10A7D, 0x10A7E}, {0x10A9D, 0x10A9F}, {0x10AEB, 0x10AEF}, {0x10B58, 0x10B5F},
    {0x10B78, 0x10B7F}, {0x10BA9, 0x10BAF}, {0x10CFA, 0x10CFF}, {0x10D30, 0x10D39}, {0x10E60, 0x10E7E}, {0x10F1D, 0x10F26},
    {0x10F51, 0x10F54}, {0x10FC5, 0x10FCB}, {0x11052, 0x1106F}, {0x110F0, 0x110F9}, {0x11136, 0x1113F}, {0x111D0, 0x111D9},
    {0x111E1, 0x111F4}, {0x112F0, 0x112F9}, {0x11450, 0x11459}, {0x114D0, 0x114D9}, {0x11650, 0x11659}, {0x116C0, 0x116C9},
    {0x11730, 0x1173B}, {0x118E0, 0x118F2}, {0x11950, 0x11959}, {0x11C50, 0x11C6C}, {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9},
    {0x11FC0, 0x11FD4}, {0x12400, 0x1246E}, {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x16B5B, 0x16B61},
    {0x16E80, 0x16E96}, {0x1D2E0, 0x1D2F3}, {0x1D360, 0x1D378}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149}, {0x1E2F0, 0x1E2F9},
    {0x1E8C7, 0x1E8CF}, {0x1E950, 0x1E959}, {0x1EC71, 0x1ECAB}, {0x1ECAD, 0x1ECAF}, {0x1ECB1, 0x1ECB4}, {0x1ED01, 0x1ED2D},
    {0x1ED2F, 0x1ED3D}, {0x1F100, 0x1F10C}, {0x1FBF0, 0x1FBF9}, {0x20001, 0x20001}, {0x20064, 0x20064}, {0x200E2, 0x200E2},
    {0x20121, 0x20121}, {0x2092A, 0x2092A}, {0x20983, 0x20983}, {0x2098C, 0x2098C}, {0x2099C, 0x2099C}, {0x20AEA, 0x20AEA},
    {0x20AFD, 0x20AFD}, {0x20B19, 0x20B19}, {0x22390, 0x22390}, {0x22998, 0x22998}, {0x23B1B, 0x23B1B}, {0x2626D, 0x2626D},
    {0x2F890, 0x2F890},
};
// clang-format on

constexpr std::pair<char32_t, std::string_view> asciiUpperCases[] = {
    {U'\u00DF', "SS"}, {U'\u0131', "I"},   {U'\u017F', "S"},   {U'\uFB00', "FF"}, {U'\uFB01', "FI"},
    {U'\uFB02', "FL"}, {U'\uFB03', "FFI"}, {U'\uFB04', "FFL"}, {U'\uFB05', "ST"}, {U'\uFB06', "ST"},
};

// Every byte after the lead of a UTF-8 sequence has 10 as its top two bits, which the mask 0xC0
// isolates.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Per ASCII byte: its upper-case form when it may stand in an IBAN (the blank standing for
// itself, 0 for any other byte); and for A-Z and 0-9 the base-36 value and the power of ten
// that shifts the remainder past it.
struct AsciiIbanCharacterTable {
    char upper[256]{};
    std::uint8_t value[256]{};
    std::uint8_t scale[256]{};

    constexpr AsciiIbanCharacterTable() {
        upper[static_cast<unsigned char>(' ')] = ' ';
        for (char c = '0'; c <= '9'; ++c) {
            const auto byte = static_cast<unsigned char>(c);
            upper[byte] = c;
            value[byte] = static_cast<std::uint8_t>(c - '0');
            scale[byte] = 10;
        }
        for (char c = 'A'; c <= 'Z'; ++c) {
            const auto byte = static_cast<unsigned char>(c);
            upper[byte] = c;
            // Lower case gets an upper-case form but keeps value and scale 0, so the remainder has
            // meaning only for text that is already upper-cased.
            upper[byte + ('a' - 'A')] = c;
            value[byte] = static_cast<std::uint8_t>(c - 'A' + 10);
            // A letter stands for two decimal digits, 10 to 35, where a digit stands for one:
            // after a remainder of 5, 'A' gives 5 * 100 + 10 = 510.
            scale[byte] = 100;
        }
    }
};

constexpr AsciiIbanCharacterTable asciiIbanCharacters;

} // namespace

// The top bits of the lead byte give the length of the sequence and each later byte adds six bits.
// For C3 9F the lead leaves 3, and (3 << 6) | 0x1F gives 0xDF with size 2.
std::optional<DecodedCodePoint> decodeCodePoint(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return DecodedCodePoint{lead, 1};
    std::size_t size = 0;
    // `minimum` is the smallest value that needs a sequence of this length; a smaller result means
    // an overlong spelling.
    char32_t value = 0, minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed, and leaving here keeps the loop
    // below inside the view.
    if (text.size() < size)
        return std::nullopt;
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte))
            return std::nullopt;
        value = (value << 6) | (byte & 0x3F);
    }
    // C0 80 would decode to 0, below the two-byte minimum of 0x80, so one character cannot have
    // two accepted spellings. Surrogates and values past 0x10FFFF are no characters in UTF-8.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return DecodedCodePoint{value, size};
}

// One malformed sequence makes the whole count absent, while empty text counts 0.
std::optional<std::size_t> countCharacters(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const auto decoded = decodeCodePoint(text);
        if (!decoded)
            return std::nullopt;
        text.remove_prefix(decoded->size);
        ++count;
    }
    return count;
}

std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index && offset < text.size(); ++i) {
        const auto decoded = decodeCodePoint(text.substr(offset));
        // A malformed byte counts as one character, so the walk moves on with each step and also
        // ends on text that is not valid UTF-8.
        offset += decoded ? decoded->size : 1;
    }
    return std::min(offset, text.size());
}

std::string_view asciiUpperCaseOf(char32_t codePoint) {
    for (const auto& [from, to] : asciiUpperCases)
        if (from == codePoint)
            return to;
    // Empty means there is no such form, and `read` then rejects the whole text.
    return {};
}

bool isNumberCharacter(char32_t codePoint) {
    if (codePoint >= U'0' && codePoint <= U'9')
        return true;
    // The search finds the first range starting after the code point, so only the range before it
    // can hold the code point. For 0xB5 that is 0xB2-0xB3, which ends too early, and the answer is
    // false. With no range before it, the first test stops `std::prev` from leaving the table.
    const auto* range =
        std::upper_bound(std::begin(numberRanges), std::end(numberRanges), codePoint,
                         [](char32_t value, const CodePointRange& r) { return value < r.first; });
    return range != std::begin(numberRanges) && codePoint <= std::prev(range)->last;
}

// A character that finds the buffer full is dropped and only marked, so `view` then holds just the
// first 40.
void IbanCharacters::push(char c) {
    if (size_ == capacity)
        tooLong_ = true;
    else
        buffer_[size_++] = c;
}

// State is reset first, so one object can read several texts. Too long a text still returns true,
// so a caller has to ask `tooLong` as well; after false, `view` may hold the part read so far.
bool IbanCharacters::read(std::string_view text) {
    size_ = 0;
    tooLong_ = false;
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const char upper = asciiIbanCharacters.upper[byte];
        if (upper != 0) {
            // Stored unconditionally and kept only when not a blank: no branch on the character.
            text.remove_prefix(1);
            // The unconditional store below would write past the end of a full buffer. Blanks
            // after the fortieth character do no harm, so only another character marks the text as
            // too long.
            if (size_ == capacity) {
                tooLong_ = tooLong_ || upper != ' ';
                continue;
            }
            buffer_[size_] = upper;
            // Adds 1 for a character and 0 for a blank, whose slot the next store overwrites.
            size_ += upper != ' ';
            continue;
        }
        if (byte < 0x80)
            return false;
        const auto decoded = decodeCodePoint(text);
        if (!decoded)
            return false;
        const auto expansion = asciiUpperCaseOf(decoded->value);
        if (expansion.empty())
            return false;
        // One character may yield up to three letters, as the ligature U+FB03 yields "FFI", so
        // each goes through the capacity test in `push`.
        for (const char u : expansion)
            push(u);
        text.remove_prefix(decoded->size);
    }
    return true;
}

// The text is read as one long decimal number with its first four characters moved to the end, and
// is right when the remainder by 97 is 1. "AA481" becomes 1, 10, 10, 4, 8, that is 1101048 = 97 *
// 11351 + 1, so it passes. Fewer than five characters leave nothing after the prefix and fail.
bool hasMod97CheckDigits(std::string_view normalized) {
    if (normalized.size() < 5)
        return false;
    // Up to eight characters (at most 16 decimal digits) fit in 64 bits before a reduction.
    std::uint64_t remainder = 0;
    // Counts characters since the last reduction. A remainder of at most 96 followed by eight
    // letters stays below 97 * 10^16, well within 64 bits.
    int pending = 0;
    const auto add = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        remainder = remainder * asciiIbanCharacters.scale[byte] + asciiIbanCharacters.value[byte];
        if (++pending == 8) {
            remainder %= 97;
            pending = 0;
        }
    };
    // Walking the tail first and the prefix second gives the rotated order without building a
    // second string.
    for (const char c : normalized.substr(4))
        add(c);
    for (const char c : normalized.substr(0, 4))
        add(c);
    // Up to seven characters may still be unreduced here, hence the last modulo.
    return remainder % 97 == 1;
}

} // namespace hvk::detail
