#pragma once
// Small ASCII-only text rules for protocol texts (header names, hosts, hexadecimal digits), where
// the locale must not change the result.
#include <algorithm>
#include <string>
#include <string_view>

namespace hvk::ascii {

constexpr char lowercased(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowercased(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        c = lowercased(c);
    return out;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowercased(x) == lowercased(y); });
}

/// `text` without the leading and trailing `characters` (blanks and tabs unless given).
constexpr std::string_view trimmed(std::string_view text, std::string_view characters = " \t") noexcept {
    const auto begin = text.find_first_not_of(characters);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(characters) - begin + 1);
}

/// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace hvk::ascii
