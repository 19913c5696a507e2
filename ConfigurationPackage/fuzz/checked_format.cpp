// The checked formatter over any text (a bank's table is outside input): the first line is a key,
// whose placeholders are the values passed; the rest is the text. A text that does not fit is
// returned as it stands; one that fits is filled without reading anything but the values passed.
#include "ConfigurationPackage/CheckedFormat.h"
#include "FuzzRequire.h"
#include "foundation/Locale.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "checked_format", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    using namespace hvk::ConfigurationPackage;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string_view key = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    const auto expected = keyPlaceholders(key);
    if (expected.size() > 16)
        return 0;
    // Values that cannot be mistaken for anything in the text; none is longer than 20 characters.
    constexpr std::size_t longestValue = 20;
    std::vector<TextArgument> arguments;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == Placeholder::text)
            arguments.emplace_back(std::string("\x01value") + std::to_string(i) + "\x02");
        else
            arguments.emplace_back(std::int64_t{INT64_MIN});
    }

    static const Locale locale("de_CH");
    const std::string result = formatChecked(text, expected, arguments, locale);
    const bool fits = placeholdersMatch(text, expected);
    if (!fits)
        require(result == text, "a text that does not fit its key was changed");
    else
        // Each placeholder takes at least two characters of the text.
        require(result.size() <= text.size() + longestValue * (text.size() / 2),
                "a filled text grew past its values");
    if (text.find('%') == std::string_view::npos)
        require(result == text, "a text without '%' changed");

    // Values that do not fit the key are never read: the text stands as it is.
    std::vector<TextArgument> fewer(arguments.begin(), arguments.end() - (arguments.empty() ? 0 : 1));
    if (!arguments.empty())
        require(formatChecked(text, expected, fewer, locale) == text, "too few values were used");
    std::vector<TextArgument> more = arguments;
    more.emplace_back(std::string("extra"));
    require(formatChecked(text, expected, more, locale) == text, "too many values were used");
    return 0;
}
