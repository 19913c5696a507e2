#pragma once
// Scalars of valid UTF-8 text, and the C library's Unicode case table, for the text helpers.
#include <cstddef>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::utf8 {

struct Scalar {
    char32_t value = 0;
    std::size_t length = 1;
};

/// The scalar starting at `i` of valid UTF-8.
inline Scalar scalarAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1   ? lead
                     : length == 2 ? (lead & 0x1F)
                     : length == 3 ? (lead & 0x0F)
                                   : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return {value, length};
}

/// The UTF-8 texts of the scalars of valid UTF-8 `text`, in order.
inline std::vector<std::string> scalarTexts(std::string_view text) {
    std::vector<std::string> scalars;
    for (std::size_t i = 0; i < text.size();) {
        const auto length = scalarAt(text, i).length;
        scalars.emplace_back(text.substr(i, length));
        i += length;
    }
    return scalars;
}

inline void append(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
    } else if (scalar < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (scalar >> 6)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else if (scalar < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (scalar >> 12)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (scalar >> 18)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((scalar >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    }
}

/// The C library's Unicode case table, whatever the process locale is (null when it is missing).
inline locale_t caseTable() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace hvk::utf8
