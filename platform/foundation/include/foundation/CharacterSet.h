#pragma once
// `CharacterSet`: an immutable set of Unicode scalars, kept as sorted closed ranges, with the
// text operations that cut a UTF-8 text at the scalars of a set. Each ill-formed UTF-8 sequence
// is read as U+FFFD.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

class CharacterSet {
public:
    struct Range {
        char32_t first;
        char32_t last;
        friend bool operator==(const Range&, const Range&) = default;
    };

    CharacterSet() = default;
    /// The closed ranges given, in any order, overlapping or not.
    explicit CharacterSet(std::initializer_list<Range> ranges);
    /// Every scalar of the UTF-8 text.
    static CharacterSet characters(std::string_view text);
    /// U+000A to U+000D, U+0085, U+2028 and U+2029.
    static const CharacterSet& newlines();

    bool contains(char32_t scalar) const;
    bool isEmpty() const { return ranges_.empty(); }
    CharacterSet united(const CharacterSet& other) const;
    /// Every scalar (U+0000 to U+10FFFF, surrogates excluded) that is not in this set.
    CharacterSet inverted() const;
    const std::vector<Range>& ranges() const { return ranges_; }

    friend bool operator==(const CharacterSet&, const CharacterSet&) = default;

private:
    explicit CharacterSet(std::vector<Range> ranges);
    std::vector<Range> ranges_;
};

/// The text without every scalar of `set`.
std::string removingCharacters(std::string_view text, const CharacterSet& set);
/// Every scalar of `set` in the text replaced by `separator`.
std::string replacingCharacters(std::string_view text, const CharacterSet& set, std::string_view separator);

} // namespace hvk
