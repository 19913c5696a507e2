#pragma once
// `RegularExpression`: ICU-syntax patterns (\p{..} classes, \X grapheme clusters, lookbehind, \z)
// over UTF-8 texts. Match ranges are byte offsets into the UTF-8 text. Invalid UTF-8 bytes are
// matched as U+FFFD, one byte each, so a range never splits a well-formed character.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class RegularExpression {
public:
    struct Options {
        bool caseInsensitive = false;
    };
    struct Range {
        std::size_t location = 0; // bytes
        std::size_t length = 0;   // bytes
        bool operator==(const Range&) const = default;
    };

    /// None when the pattern does not compile.
    static std::optional<RegularExpression> make(std::string_view pattern, Options options);
    static std::optional<RegularExpression> make(std::string_view pattern) {
        return make(pattern, Options());
    }

    /// Every non-overlapping match, left to right.
    std::vector<Range> matches(std::string_view text) const;
    std::optional<Range> firstMatch(std::string_view text) const;
    bool hasMatch(std::string_view text) const { return firstMatch(text).has_value(); }
    /// The text with every match replaced by `replacement`, taken literally.
    std::string replacingMatches(std::string_view text, std::string_view replacement) const;

    const std::string& pattern() const { return pattern_; }

private:
    struct Compiled;
    RegularExpression(std::string pattern, std::shared_ptr<const Compiled> compiled)
        : pattern_(std::move(pattern))
        , compiled_(std::move(compiled)) {}
    std::vector<Range> find(std::string_view text, bool firstOnly) const;

    std::string pattern_;
    std::shared_ptr<const Compiled> compiled_;
};

} // namespace hvk
