/*
 * Splits, masks, groups, encodes and validates UTF-8 text. Much of it works on characters as a
 * reader sees them: characters cuts the text with a pattern, and masking, grouping, shortening and
 * searching then count or join the pieces. The offset functions translate between those characters
 * and UTF-16 units. sequenceLength is the one UTF-8 decoder here; it serves both the unit count
 * and isValidUtf8, which the query encoder and the digest ask first. The patterns are
 * function-local statics, so the first caller compiles them and later ones share them.
 */
#include "VestrelCore/Extensions/StringUtilities.h"

#include "foundation/DateFormatter.h"
#include "foundation/NumberFormatter.h"
#include "foundation/RegularExpression.h"
#include "foundation/UnicodeNormalization.h"
#include "security/Digest.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace hvk {

namespace {

// The patterns are constants, each compiled once on first use.
RegularExpression compile(const char* pattern) {
    return RegularExpression::make(pattern).value();
}

const RegularExpression& graphemeRegex() {
    // \X matches one extended grapheme cluster, so a letter with its combining accent, or a joined
    // emoji sequence, is one match.
    static const RegularExpression regex = compile("\\X");
    return regex;
}
const RegularExpression& tagRegex() {
    // Runs from a "<" to the nearest ">", whatever stands between, so "1 < 2 > 0" loses "< 2 >"
    // too.
    static const RegularExpression regex = compile("<[^>]*>");
    return regex;
}
const RegularExpression& nonDigitRegex() {
    static const RegularExpression regex = compile("\\P{Nd}+");
    return regex;
}
const RegularExpression& singleDigitRegex() {
    // Nd covers the decimal digits of every script, not just 0 to 9; the anchors refuse a digit
    // that carries a combining mark.
    static const RegularExpression regex = compile("^\\p{Nd}$");
    return regex;
}
// White space and line breaks: Unicode Z*, U+0009 to U+000D and U+0085.
const RegularExpression& whitespaceAndNewlineRegex() {
    static const RegularExpression regex = compile("[\\p{Z}\\u0009-\\u000D\\u0085]+");
    return regex;
}
const RegularExpression& collapsibleRegex() {
    static const RegularExpression regex = compile("[\\s\\n]+");
    return regex;
}
const RegularExpression& emojiRegex() {
    // Emoji_Presentation leaves plain digits alone, which the wider Emoji property would include.
    // U+FE0F and U+20E3 catch the characters that become emoji or keycaps only through such a
    // mark.
    static const RegularExpression regex = compile("[\\p{Emoji_Presentation}\\uFE0F\\u20E3]");
    return regex;
}
// One e-mail address, not glued to further address characters on either side: a dot-atom local
// part (plus signs and the other atext signs allowed), and a domain of letter-or-digit labels in
// any script (so "müller.ch" and its punycode "xn--mller-kva.ch" both pass) ending in a
// top-level label of letters or punycode.
const RegularExpression& emailRegex() {
    static const RegularExpression regex =
        compile("(?<![A-Za-z0-9!#$%&'*+/=?^_`{|}~.\\-@])"
                "[A-Za-z0-9!#$%&'*+/=?^_`{|}~\\-]+(?:\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~\\-]+)*"
                "@(?:[\\p{L}\\p{N}](?:[\\p{L}\\p{N}\\p{M}\\-]*[\\p{L}\\p{N}\\p{M}])?\\.)+"
                "(?:\\p{L}[\\p{L}\\p{M}]+|xn--[A-Za-z0-9\\-]*[A-Za-z0-9])"
                "(?![\\p{L}\\p{N}\\p{M}\\-@]|\\.[\\p{L}\\p{N}])");
    return regex;
}

std::string_view slice(std::string_view text, const RegularExpression::Range& range) {
    // The range counts bytes, and the result is a view into the text, not a copy.
    return text.substr(range.location, range.length);
}

bool isDigitCharacter(std::string_view character) {
    return singleDigitRegex().hasMatch(character);
}

// The length of the well-formed UTF-8 sequence at `i`, or 0 for an ill-formed one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t scalar = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms; leads above 0xF4
    // would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, scalar = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, scalar = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, scalar = lead & 0x07;
    else
        return 0;
    // Must come before the loop, which reads up to length - 1 bytes past the lead.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        scalar = (scalar << 6) | (next & 0x3F);
    }
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Refuses what the byte shapes alone let through: E0 80 80 is an overlong 0, ED A0 80 is the
    // surrogate 0xD800, and F4 90 80 80 is 0x110000.
    if (scalar < minimum || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF))
        return 0;
    return length;
}

// UTF-16 units of a UTF-8 text: two for a scalar beyond the basic plane, one for any other and
// for each ill-formed byte (read as U+FFFD, as the pattern matching does).
int utf16Units(std::string_view text) {
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(text, i);
        units += length == 4 ? 2 : 1;
        // An ill-formed byte has length 0; stepping one byte keeps the loop moving.
        i += length == 0 ? 1 : length;
    }
    return units;
}

std::string joined(const std::vector<std::string_view>& pieces, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < pieces.size(); ++i)
        out.append(pieces[i]);
    return out;
}

// The text names neither zone nor language, so both come from the calendar; the same text can mean
// different instants for different calendars.
std::optional<Date> fixedFormatDate(std::string_view text, const char* format, const Calendar& calendar) {
    DateFormatter formatter;
    formatter.setLocale(calendar.locale());
    formatter.setTimeZone(calendar.timeZone());
    formatter.setDateFormat(format);
    return formatter.date(text);
}

// The one detection of `detector` in the text, when it is the whole text.
bool isSingleDetection(std::string_view text, const RegularExpression& detector) {
    const auto found = detector.matches(text);
    return found.size() == 1 && found.front().location == 0 && found.front().length == text.size();
}

} // namespace

// The pieces are views into the text, so its storage must outlive the returned vector.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (const auto& range : graphemeRegex().matches(text))
        out.push_back(slice(text, range));
    return out;
}

std::size_t characterCount(std::string_view text) {
    return graphemeRegex().matches(text).size();
}

std::string strippingHtmlTags(std::string_view text) {
    std::string current(text);
    // One tag at a time, searching again from the start: removing a tag can form a new one.
    while (auto tag = tagRegex().firstMatch(current))
        current.erase(tag->location, tag->length);
    return current;
}

// Signs and decimal points go as well: "-12.50" becomes "1250".
std::string digitsOnly(std::string_view text) {
    return nonDigitRegex().replacingMatches(text, "");
}

std::optional<std::int64_t> digitsOnlyNumber(std::string_view text) {
    const std::string digits = digitsOnly(text);
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    // from_chars reads ASCII digits only, while digitsOnly keeps those of other scripts; such
    // digits stop the parse early or fail it, and the result is none. A number beyond the 64-bit
    // range also gives none.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::string removingSpaces(std::string_view text) {
    std::string out;
    // Drops U+0020 alone; tabs, line breaks and no-break spaces stay. Going byte by byte cannot
    // split a character, since 0x20 never occurs inside a multi-byte sequence.
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
    return out;
}

std::string removingWhitespaceAndNewlines(std::string_view text) {
    return whitespaceAndNewlineRegex().replacingMatches(text, "");
}

std::string collapsingWhitespace(std::string_view text) {
    // A run at either end shrinks to one blank and is not trimmed: "  a \n b" gives " a b".
    return collapsibleRegex().replacingMatches(text, " ");
}

std::string removingEmojis(std::string_view text) {
    std::string out;
    // Tests and drops whole characters, so a joined sequence leaves no stray joiner or selector
    // behind.
    for (std::string_view character : characters(text))
        if (!emojiRegex().hasMatch(character))
            out.append(character);
    return out;
}

bool isNumeric(std::string_view text) {
    return NumberFormatter().number(text).has_value();
}

int utf16Length(std::string_view text) {
    return utf16Units(text);
}

// The index of the character that holds the offset-th UTF-16 unit, counted from 1. With characters
// of 1, 2 and 1 units, offsets 2 and 3 both give index 1. An offset of 0 or less gives -1, and so
// does an empty text.
int characterIndex(std::string_view text, int offset) {
    const auto all = characters(text);
    const int length = utf16Units(text);
    if (offset <= 0)
        return -1;
    if (offset >= length)
        return static_cast<int>(all.size()) - 1;
    int total = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        total += utf16Units(all[i]);
        if (total >= offset)
            return static_cast<int>(i);
    }
    return static_cast<int>(all.size()) - 1;
}

// The units up to and including the character at index, the counterpart of characterIndex: with
// characters of 1, 2 and 1 units, index 1 gives 3, and characterIndex turns 3 back into 1. A
// negative index gives 0, one past the end the whole length.
int utf16Offset(std::string_view text, int index) {
    if (index < 0)
        return 0;
    const auto all = characters(text);
    if (static_cast<std::size_t>(index) >= all.size())
        return utf16Units(text);
    int total = 0;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(index); ++i)
        total += utf16Units(all[i]);
    return total;
}

std::string insertingSeparator(std::string_view text, int groupSize, std::string_view separator) {
    // A size of 0 would make the remainder in the loop undefined.
    if (groupSize < 1)
        fatalError("Group size must be at least 1.");
    const auto all = characters(text);
    std::string out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Groups are counted from the left, and the separator goes before each group but the
        // first: "1234567" in threes with a blank gives "123 456 7".
        if (i > 0 && i % static_cast<std::size_t>(groupSize) == 0)
            out.append(separator);
        out.append(all[i]);
    }
    return out;
}

std::string spelledOut(std::string_view text) {
    return insertingSeparator(text, 1, " ");
}

std::string bulletMasked(std::string_view text, int groupCount) {
    std::string out;
    // Each group is four bullets and a blank; a count of 0 or less adds none.
    for (int i = 0; i < groupCount; ++i)
        out.append("\u2022\u2022\u2022\u2022 ");
    out.append(text);
    return out;
}

std::string starMasked(std::string_view text, int visibleCount) {
    const auto all = characters(text);
    if (visibleCount < 1 || static_cast<std::size_t>(visibleCount) >= all.size())
        return std::string(text);
    // The check above leaves visibleCount between 1 and size - 1, so the subtraction cannot wrap.
    // One star stands for each hidden character: "12345678" with 4 visible gives "****5678".
    std::string out(all.size() - static_cast<std::size_t>(visibleCount), '*');
    out.append(joined(all, all.size() - static_cast<std::size_t>(visibleCount)));
    return out;
}

std::string truncatedNumberText(std::string_view text, int digitCount) {
    const auto all = characters(text);
    const auto digits = std::count_if(all.begin(), all.end(), isDigitCharacter);
    // Compares digits, not characters, so a text whose digits all fit comes back without the
    // ellipsis.
    if (digitCount >= digits)
        return std::string(text);
    std::size_t kept = static_cast<std::size_t>(std::max(digitCount, 0));
    // Makes room for the decimal point, which is not a digit: "12.345" cut to 3 digits keeps 4
    // characters and gives "12.3...".
    if (text.find('.') != std::string_view::npos)
        ++kept;
    kept = std::min(kept, all.size());
    std::string out;
    for (std::size_t i = 0; i < kept; ++i)
        out.append(all[i]);
    return out + "...";
}

std::string suffixIgnoringDots(std::string_view text, int count) {
    const auto all = characters(text);
    if (count < 0 || static_cast<std::size_t>(count) > all.size())
        return {};
    // Lengthens the suffix until it holds count characters other than dots. For "12.34" and 3,
    // length 3 is ".34" with two, length 4 is "2.34" with three. The shortest fit wins, so no dot
    // leads the result. If dots leave too few characters, the result is empty.
    for (std::size_t length = static_cast<std::size_t>(count); length <= all.size(); ++length) {
        const std::size_t from = all.size() - length;
        const auto nonDots = std::count_if(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                                           [](std::string_view c) { return c != "."; });
        if (nonDots == count)
            return joined(all, from);
    }
    return {};
}

std::string removingTextBetweenFirstDots(std::string_view text) {
    const auto first = text.find('.');
    if (first == std::string_view::npos)
        return std::string(text);
    const auto second = text.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::string(text);
    // Both dots stay and only the text between them goes: "a.b.c" gives "a..c".
    std::string out(text.substr(0, first + 1));
    out.append(text.substr(second));
    return out;
}

std::string digitGroups(std::string_view text) {
    static constexpr std::string_view kept =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:";
    std::string groups;
    std::string current;
    for (char c : text) {
        if (kept.find(c) == std::string_view::npos)
            continue; // dropped before splitting, so it does not end a group
        if (c >= '0' && c <= '9') {
            current.push_back(c);
            continue;
        }
        // A letter, blank or colon ends the current group, and several in a row add no extra
        // blank: "a12-3: 45" gives "123 45".
        if (!current.empty()) {
            if (!groups.empty())
                groups.push_back(' ');
            groups.append(current);
            current.clear();
        }
    }
    // The last group has no following character to end it, so it is added here.
    if (!current.empty()) {
        if (!groups.empty())
            groups.push_back(' ');
        groups.append(current);
    }
    return groups;
}

std::string droppingFirst64IfLonger(std::string_view text) {
    const auto all = characters(text);
    // Counts characters, not bytes: 64 are returned whole, 65 leave only the last one.
    if (all.size() <= 64)
        return std::string(text);
    return joined(all, 64);
}

bool equalsIgnoringTruncation(std::optional<std::string_view> text, std::string_view other) {
    if (!text)
        return false;
    // Canonically equal texts are the same identifier, however their accents were composed.
    if (unicode::isCanonicallyEquivalent(*text, other))
        return true;
    // Both sides are shortened alike, so a text of 70 characters equals its own last 6; sides of
    // up to 64 characters are compared unshortened.
    return unicode::isCanonicallyEquivalent(droppingFirst64IfLonger(*text), droppingFirst64IfLonger(other));
}

std::optional<std::string> substringBefore(std::string_view text, std::string_view character) {
    std::size_t position = 0;
    for (std::string_view c : characters(text)) {
        // Compares whole characters byte for byte, so "e" is not found in an "e" with a combining
        // accent, and a search text of several characters is never found. position counts bytes,
        // as substr needs.
        if (c == character)
            return std::string(text.substr(0, position));
        position += c.size();
    }
    return std::nullopt;
}

std::optional<std::string> substringAfter(std::string_view text, std::string_view character) {
    std::size_t position = 0;
    for (std::string_view c : characters(text)) {
        // Advances before the comparison, so the result starts behind the found character; when
        // that is the last one, the result is an empty text, not none.
        position += c.size();
        if (c == character)
            return std::string(text.substr(position));
    }
    return std::nullopt;
}

std::optional<Date> yearMonthDate(std::string_view text, const Calendar& calendar) {
    return fixedFormatDate(text, "yyyy-MM", calendar);
}

std::optional<Date> isoDayDate(std::string_view text, const Calendar& calendar) {
    return fixedFormatDate(text, "yyyy-MM-dd", calendar);
}

bool matchesPattern(std::string_view text, std::string_view pattern) {
    const auto compiled = RegularExpression::make(pattern);
    // A pattern that does not compile counts as no match. A match anywhere in the text is enough
    // unless the pattern has anchors.
    return compiled && compiled->hasMatch(text);
}

std::optional<std::string> urlQueryEncoded(std::string_view text) {
    if (!isValidUtf8(text))
        return std::nullopt;
    static constexpr std::string_view unreservedMarks = "-_.!~*'()";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The unsigned value keeps the shift below from giving a negative table index for bytes
        // above 0x7F.
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (alphanumeric || unreservedMarks.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            // Every byte is escaped on its own, so "ü" becomes "%C3%BC" and a blank "%20", not
            // "+".
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> sha256Description(std::string_view text) {
    if (!isValidUtf8(text))
        return std::nullopt;
    return SHA256::hash(text).description();
}

bool isValidEmail(std::string_view text) {
    return characterCount(text) > 5 && isSingleDetection(text, emailRegex());
}

bool isValidPhoneNumber(std::string_view text) {
    if (characterCount(text) < 6)
        return false;
    // Numbers without a country code are read as Swiss; leniency VALID takes a number the
    // numbering plan knows, in any grouping of blanks, dashes or brackets, and refuses mere
    // digit runs of a possible length.
    using i18n::phonenumbers::PhoneNumberMatch;
    using i18n::phonenumbers::PhoneNumberMatcher;
    using i18n::phonenumbers::PhoneNumberUtil;
    const std::string whole(text);
    PhoneNumberMatcher matcher(*PhoneNumberUtil::GetInstance(), whole, "CH", PhoneNumberMatcher::VALID,
                               std::numeric_limits<int>::max());
    int count = 0;
    bool first = false;
    while (matcher.HasNext()) {
        PhoneNumberMatch next;
        matcher.Next(&next);
        // The match must start at 0 and equal the whole text, so words around a number refuse it.
        // A second match settles the answer at once.
        if (++count == 1)
            first = next.start() == 0 && next.raw_string() == whole;
        if (count > 1)
            return false;
    }
    return count == 1 && first;
}

// An empty text is valid. Each step skips one whole sequence, so a continuation byte is only met
// as a lead when it is stray, and then it fails.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace hvk
