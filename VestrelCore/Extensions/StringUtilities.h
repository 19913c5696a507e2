#pragma once
// Pure text helpers shared by the features: markup removal, digits and white space, cursor
// arithmetic between characters and UTF-16 units, grouping and masking, fixed-format dates,
// pattern tests, query escaping, a SHA-256 fingerprint and e-mail and phone recognition.
// A "character" is a user-perceived character (extended grapheme cluster). Nothing here keeps
// state or reports errors: what cannot be read gives none, false or the text unchanged.
#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The characters of the text, in order, as views into it.
std::vector<std::string_view> characters(std::string_view text);
std::size_t characterCount(std::string_view text);

/// Removes every "<...>" run; entities stay encoded, a "<" without ">" stays.
std::string strippingHtmlTags(std::string_view text);

/// The decimal digits (Unicode Nd, so non-ASCII digits too), in order.
std::string digitsOnly(std::string_view text);
/// The digits read as an integer; none when there are none, they are not ASCII, or too big.
std::optional<std::int64_t> digitsOnlyNumber(std::string_view text);

/// Without U+0020 blanks (other white space stays).
std::string removingSpaces(std::string_view text);
/// Without any white space or line break.
std::string removingWhitespaceAndNewlines(std::string_view text);
/// Every run of white space and line breaks becomes one blank, also at the ends.
std::string collapsingWhitespace(std::string_view text);
/// Without characters that show as emoji (emoji presentation, a variation selector 16 or a keycap).
std::string removingEmojis(std::string_view text);

/// A default number formatter in the current locale reads the whole text.
bool isNumeric(std::string_view text);

int utf16Length(std::string_view text);
/// The index of the character that ends at or after UTF-16 offset `offset`; -1 for an offset of
/// 0 or less, the last index for an offset at or past the end (-1 for the empty text).
int characterIndex(std::string_view text, int offset);
/// The UTF-16 offset just after character `index`; 0 for a negative index, the whole UTF-16
/// length for an index past the end.
int utf16Offset(std::string_view text, int index);

/// Groups of `groupSize` characters joined by `separator`; `groupSize` below 1 stops the program.
std::string insertingSeparator(std::string_view text, int groupSize, std::string_view separator);
/// Every character followed by a blank, except the last.
std::string spelledOut(std::string_view text);

/// `groupCount` groups of four bullets and a blank, then the text.
std::string bulletMasked(std::string_view text, int groupCount);
/// All but the last `visibleCount` characters as "*" when 1 <= visibleCount < length.
std::string starMasked(std::string_view text, int visibleCount);
/// The first `digitCount` characters (one more when the text holds a ".") and "..." when the
/// text has more digits than that; else unchanged.
std::string truncatedNumberText(std::string_view text, int digitCount);
/// The shortest suffix with exactly `count` characters other than "."; empty when there is none.
std::string suffixIgnoringDots(std::string_view text, int count);
/// Removes what lies strictly between the first two "." characters.
std::string removingTextBetweenFirstDots(std::string_view text);
/// The runs of ASCII digits, one blank apart.
std::string digitGroups(std::string_view text);

/// More than 64 characters: without the first 64; else unchanged.
std::string droppingFirst64IfLonger(std::string_view text);
/// Equal, or equal once a 64-character prefix is dropped from either; false for no text.
bool equalsIgnoringTruncation(std::optional<std::string_view> text, std::string_view other);

/// The text before / after the first occurrence of the character `character`; none without one.
std::optional<std::string> substringBefore(std::string_view text, std::string_view character);
std::optional<std::string> substringAfter(std::string_view text, std::string_view character);

/// "yyyy-MM" (first of the month, midnight) and "yyyy-MM-dd", read in the calendar's time zone
/// and locale.
std::optional<Date> yearMonthDate(std::string_view text, const Calendar& calendar = Calendar::current());
std::optional<Date> isoDayDate(std::string_view text, const Calendar& calendar = Calendar::current());

/// A match of `pattern` anywhere in the text; false when the pattern does not compile.
bool matchesPattern(std::string_view text, std::string_view pattern);

/// Query-value escaping: ASCII letters, digits and "-_.!~*'()" stay, every other byte of the
/// UTF-8 text is percent-encoded (upper-case hex). None for a text that is not valid UTF-8.
std::optional<std::string> urlQueryEncoded(std::string_view text);

/// "SHA256 digest: " and the 64 lower-case hex digits of the UTF-8 bytes. This text is persisted,
/// so its form must not change. None for a text that is not valid UTF-8.
std::optional<std::string> sha256Description(std::string_view text);

/// More than 5 characters, and the text is exactly one detected e-mail address (plus signs in the
/// local part and domains in any script, or in punycode, included).
bool isValidEmail(std::string_view text);
/// More than 5 characters, and a phone-number matcher over the text finds exactly one number that
/// is the whole text: a number valid in its country's numbering plan, read as Swiss without a
/// country code ("+41", "0041" or the trunk "0"), in any grouping of blanks, dashes or brackets.
bool isValidPhoneNumber(std::string_view text);

bool isValidUtf8(std::string_view text);

namespace detail {
inline void requireChunkSize(std::ptrdiff_t size) {
    if (size < 1)
        fatalError("Chunk size must be at least 1.");
}
} // namespace detail

/// Consecutive lists of `size` elements, the last possibly shorter; `size` below 1 stops the program.
template <std::ranges::forward_range R>
std::vector<std::vector<std::ranges::range_value_t<R>>> chunked(const R& collection, std::ptrdiff_t size) {
    detail::requireChunkSize(size);
    std::vector<std::vector<std::ranges::range_value_t<R>>> chunks;
    auto it = std::ranges::begin(collection);
    const auto end = std::ranges::end(collection);
    while (it != end) {
        auto next = std::ranges::next(it, size, end);
        chunks.emplace_back(it, next);
        it = next;
    }
    return chunks;
}

/// The same cut as `chunked`, made lazily as sub-ranges of `collection` (which must outlive it).
template <std::ranges::forward_range R> class ChunkedSequence {
public:
    using Base = std::ranges::iterator_t<const R>;
    /// One chunk as a range of positions in the collection. (std::ranges::subrange of list
    /// positions does not compile with clang 14 and this standard library.)
    class Slice {
    public:
        Slice(Base first, Base last)
            : first_(first)
            , last_(last) {}
        Base begin() const { return first_; }
        Base end() const { return last_; }

    private:
        Base first_;
        Base last_;
    };

    class iterator {
    public:
        using value_type = Slice;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(Base position, Base end, std::ptrdiff_t size)
            : position_(position)
            , end_(end)
            , size_(size) {}
        Slice operator*() const { return {position_, std::ranges::next(position_, size_, end_)}; }
        iterator& operator++() {
            position_ = std::ranges::next(position_, size_, end_);
            return *this;
        }
        iterator operator++(int) {
            auto copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const iterator& other) const { return position_ == other.position_; }

    private:
        Base position_{};
        Base end_{};
        std::ptrdiff_t size_ = 1;
    };

    ChunkedSequence(const R& collection, std::ptrdiff_t size)
        : collection_(&collection)
        , size_(size) {
        detail::requireChunkSize(size);
    }
    iterator begin() const {
        return {std::ranges::begin(*collection_), std::ranges::end(*collection_), size_};
    }
    iterator end() const { return {std::ranges::end(*collection_), std::ranges::end(*collection_), size_}; }

private:
    const R* collection_;
    std::ptrdiff_t size_;
};

template <std::ranges::forward_range R>
ChunkedSequence<R> chunkedSequence(const R& collection, std::ptrdiff_t size) {
    return ChunkedSequence<R>(collection, size);
}

} // namespace hvk
