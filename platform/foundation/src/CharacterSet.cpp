/*
 * Keeps a set of Unicode scalars as ranges and uses it to remove or replace characters in UTF-8
 * text. The constructors pass their ranges through `merged`, which leaves them sorted, disjoint
 * and not touching; `contains` and `inverted` depend on that order. Text is walked by
 * `forEachScalar`, which hands on both the decoded scalar and its original bytes.
 */
#include "foundation/CharacterSet.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace hvk {

namespace {

constexpr char32_t lastScalar = 0x10FFFF;
constexpr char32_t replacementCharacter = 0xFFFD;

// Calls `visit(scalar, bytes)` for every scalar of the text; ill-formed input is U+FFFD.
template <class Visit> void forEachScalar(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t index = 0;
    while (index < length) {
        const std::int32_t start = index;
        UChar32 scalar = 0;
        // U8_NEXT moves `index` past at least one byte, also on ill-formed input, where it sets a
        // negative scalar; so the loop ends.
        U8_NEXT(bytes, index, length, scalar);
        visit(scalar < 0 ? replacementCharacter : static_cast<char32_t>(scalar),
              text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(index - start)), scalar < 0);
    }
}

void appendUtf8(std::string& out, char32_t scalar) {
    // Four bytes hold the longest UTF-8 sequence. For a value that is no scalar, U8_APPEND leaves
    // `length` at 0 and nothing is appended.
    std::uint8_t buffer[4];
    std::int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer, length, 4, static_cast<UChar32>(scalar), error);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::vector<CharacterSet::Range> merged(std::vector<CharacterSet::Range> ranges) {
    // Only scalars: what lies above U+10FFFF is cut off.
    for (auto& range : ranges)
        range.last = std::min(range.last, lastScalar);
    // Drops reversed ranges, including those that began above the last scalar and were just cut.
    std::erase_if(ranges, [](const auto& range) { return range.first > range.last; });
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CharacterSet::Range> out;
    for (const auto& range : ranges) {
        // Touching ranges are joined as well as overlapping ones: a-c and d-f become a-f. The
        // maximum matters when a range lies inside the one before it, which must not shrink.
        if (!out.empty() && (out.back().last == lastScalar || range.first <= out.back().last + 1))
            out.back().last = std::max(out.back().last, range.last);
        else
            out.push_back(range);
    }
    return out;
}

} // namespace

CharacterSet::CharacterSet(std::initializer_list<Range> ranges)
    : ranges_(merged(std::vector<Range>(ranges))) {}

CharacterSet::CharacterSet(std::vector<Range> ranges)
    : ranges_(merged(std::move(ranges))) {}

CharacterSet CharacterSet::characters(std::string_view text) {
    std::vector<Range> ranges;
    // Ill-formed bytes in `text` put U+FFFD into the set.
    forEachScalar(text, [&](char32_t scalar, std::string_view, bool) { ranges.push_back({scalar, scalar}); });
    return CharacterSet(std::move(ranges));
}

const CharacterSet& CharacterSet::newlines() {
    static const CharacterSet set{{0x0A, 0x0D}, {0x85, 0x85}, {0x2028, 0x2029}};
    return set;
}

bool CharacterSet::contains(char32_t scalar) const {
    // Finds the first range that starts after the scalar, so the one before it is the sole
    // candidate. In `newlines()`, 0x0B leads back to 0x0A-0x0D and is inside; 0x20 leads to the
    // same range but lies beyond its end.
    const auto it = std::upper_bound(ranges_.begin(), ranges_.end(), scalar,
                                     [](char32_t value, const Range& range) { return value < range.first; });
    return it != ranges_.begin() && scalar <= std::prev(it)->last;
}

CharacterSet CharacterSet::united(const CharacterSet& other) const {
    std::vector<Range> ranges = ranges_;
    ranges.insert(ranges.end(), other.ranges_.begin(), other.ranges_.end());
    return CharacterSet(std::move(ranges));
}

CharacterSet CharacterSet::inverted() const {
    // The gaps between the ranges, with the surrogates (never scalars) taken out.
    std::vector<Range> gaps;
    // `next` is the first scalar not yet covered. It would pass the last scalar after a range that
    // ends there, hence the `open` flag. An empty set yields one gap over everything.
    char32_t next = 0;
    bool open = true;
    for (const auto& range : ranges_) {
        if (range.first > next)
            gaps.push_back({next, range.first - 1});
        if (range.last == lastScalar) {
            open = false;
            break;
        }
        next = range.last + 1;
    }
    if (open)
        gaps.push_back({next, lastScalar});
    std::vector<Range> scalars;
    for (const auto& gap : gaps) {
        // A gap that spans the surrogates is split: inverting `newlines()` turns the last gap,
        // 0x202A-0x10FFFF, into 0x202A-0xD7FF and 0xE000-0x10FFFF.
        if (gap.last < 0xD800 || gap.first > 0xDFFF) {
            scalars.push_back(gap);
            continue;
        }
        if (gap.first < 0xD800)
            scalars.push_back({gap.first, 0xD7FF});
        if (gap.last > 0xDFFF)
            scalars.push_back({0xE000, gap.last});
    }
    return CharacterSet(std::move(scalars));
}

std::string removingCharacters(std::string_view text, const CharacterSet& set) {
    return replacingCharacters(text, set, {});
}

// The separator is written per matching scalar, not per run: replacing newlines by "-" turns
// "a\r\nb" into "a--b". Ill-formed input that is not in the set comes out as an encoded U+FFFD,
// and other text keeps its bytes.
std::string replacingCharacters(std::string_view text, const CharacterSet& set, std::string_view separator) {
    std::string out;
    out.reserve(text.size());
    forEachScalar(text, [&](char32_t scalar, std::string_view bytes, bool illFormed) {
        if (set.contains(scalar))
            out.append(separator);
        else if (illFormed)
            appendUtf8(out, scalar);
        else
            out.append(bytes);
    });
    return out;
}

} // namespace hvk
