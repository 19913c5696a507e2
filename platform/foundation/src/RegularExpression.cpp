/*
 * Runs ICU regular expressions over UTF-8 text and reports matches as byte ranges of that text.
 * ICU works on UTF-16, so the text is decoded together with a table that leads each unit back to
 * its byte. make compiles the pattern once; find does the searching for the other methods, each
 * time on its own clone.
 */
#include "foundation/RegularExpression.h"

#include <unicode/uregex.h>

#include <cstdint>

namespace hvk {

namespace {

// The text as UTF-16 with, for every UTF-16 unit (and the end), the byte offset it starts at.
struct Utf16Text {
    std::u16string units;
    // One entry longer than `units` and never decreasing.
    std::vector<std::size_t> byteOffsets;
};

// Decodes one scalar at `i`; an ill-formed sequence gives U+FFFD and consumes one byte.
char32_t decodeScalar(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t scalar = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms, and F5 upward would pass U+10FFFF, so they fall
    // to the last branch along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, scalar = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, scalar = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, scalar = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        scalar = (scalar << 6) | (next & 0x3F);
    }
    // `minimum` catches overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are no
    // characters in UTF-8 either.
    if (scalar < minimum || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return scalar;
}

Utf16Text toUtf16(std::string_view text) {
    Utf16Text out;
    // Enough without growing: no byte yields more than one unit, as four bytes give at most two.
    out.units.reserve(text.size());
    out.byteOffsets.reserve(text.size() + 1);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t scalar = decodeScalar(text, i);
        if (scalar >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00. Both units get the same byte
            // offset, the start of the character.
            const char32_t v = scalar - 0x10000;
            out.units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
            out.byteOffsets.push_back(start);
            out.byteOffsets.push_back(start);
        } else {
            out.units.push_back(static_cast<char16_t>(scalar));
            out.byteOffsets.push_back(start);
        }
    }
    // A match may end at the end of the text, so that position needs an offset too. "aé" gives
    // offsets 0, 1, 3, and a match on "é" becomes location 1, length 2.
    out.byteOffsets.push_back(text.size());
    return out;
}

struct RegexDeleter {
    void operator()(URegularExpression* regex) const noexcept { uregex_close(regex); }
};
using RegexHandle = std::unique_ptr<URegularExpression, RegexDeleter>;

} // namespace

struct RegularExpression::Compiled {
    RegexHandle regex; // the template; every search works on a clone, so sharing is safe
};

std::optional<RegularExpression> RegularExpression::make(std::string_view pattern, Options options) {
    const Utf16Text pattern16 = toUtf16(pattern);
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const uint32_t flags = options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    RegexHandle regex(uregex_open(pattern16.units.data(), static_cast<int32_t>(pattern16.units.size()), flags,
                                  &parseError, &status));
    if (U_FAILURE(status) || !regex)
        return std::nullopt;
    auto compiled = std::make_shared<Compiled>();
    compiled->regex = std::move(regex);
    return RegularExpression(std::string(pattern), std::move(compiled));
}

// Ranges come in text order without overlap. A failure to clone or set the text gives an empty
// list, the same as no match.
std::vector<RegularExpression::Range> RegularExpression::find(std::string_view text, bool firstOnly) const {
    std::vector<Range> ranges;
    const Utf16Text text16 = toUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    RegexHandle regex(uregex_clone(compiled_->regex.get(), &status));
    if (U_FAILURE(status) || !regex)
        return ranges;
    // ICU keeps a pointer to the text instead of a copy, so text16 must stay alive and unchanged
    // while the clone is in use.
    uregex_setText(regex.get(), text16.units.data(), static_cast<int32_t>(text16.units.size()), &status);
    if (U_FAILURE(status))
        return ranges;
    // Empty matches are kept, and ICU steps past them by itself: "a*" on "b" gives length 0 at 0
    // and at 1.
    while (uregex_findNext(regex.get(), &status) && U_SUCCESS(status)) {
        const int32_t start = uregex_start(regex.get(), 0, &status);
        const int32_t end = uregex_end(regex.get(), 0, &status);
        if (U_FAILURE(status) || start < 0 || end < start)
            break;
        const std::size_t from = text16.byteOffsets[static_cast<std::size_t>(start)];
        const std::size_t to = text16.byteOffsets[static_cast<std::size_t>(end)];
        ranges.push_back({from, to - from});
        if (firstOnly)
            break;
    }
    return ranges;
}

std::vector<RegularExpression::Range> RegularExpression::matches(std::string_view text) const {
    return find(text, false);
}

std::optional<RegularExpression::Range> RegularExpression::firstMatch(std::string_view text) const {
    auto ranges = find(text, true);
    if (ranges.empty())
        return std::nullopt;
    return ranges.front();
}

// The replacement is inserted literally, so "$1" has no special meaning. Bytes outside the matches
// are copied from the original text, so ill-formed ones stay as they were.
std::string RegularExpression::replacingMatches(std::string_view text, std::string_view replacement) const {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    for (const Range& range : matches(text)) {
        out.append(text.substr(position, range.location - position));
        out.append(replacement);
        // Replacing "[0-9]" by "#" in "a1b2" moves this to 2, then 4, and gives "a#b#".
        position = range.location + range.length;
    }
    // `position` is at most text.size(), where substr gives an empty view. Without matches this
    // copies the whole text.
    out.append(text.substr(position));
    return out;
}

} // namespace hvk
