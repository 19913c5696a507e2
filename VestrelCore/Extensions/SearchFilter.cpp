#include "VestrelCore/Extensions/SearchFilter.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"

#include <cwctype>
#include <locale.h>

namespace hvk {

namespace search_text {

struct Scalar {
    char32_t value = 0;
    std::size_t length = 1;
};

/// The scalar starting at `i` of valid UTF-8.
Scalar scalarAt(std::string_view text, std::size_t i) {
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

void appendScalar(std::string& out, char32_t scalar) {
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

// The C library's Unicode case table, whatever the process locale is.
locale_t caseTableLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

bool isWhitespaceOrNewline(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace search_text

bool keywordsContain(std::string_view keywords, std::string_view query) {
    return uppercasedText(keywords).find(uppercasedText(query)) != std::string::npos;
}

std::string lowercasedText(std::string_view text) {
    if (!isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    const locale_t locale = search_text::caseTableLocale();
    for (std::size_t i = 0; i < text.size();) {
        auto [scalar, length] = search_text::scalarAt(text, i);
        i += length;
        if (scalar < 0x80)
            scalar = (scalar >= 'A' && scalar <= 'Z') ? scalar + 0x20 : scalar;
        else if (locale)
            scalar = static_cast<char32_t>(towlower_l(static_cast<wint_t>(scalar), locale));
        search_text::appendScalar(out, scalar);
    }
    return out;
}

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
    if (!isValidUtf8(text))
        return std::string(text);
    std::size_t start = 0;
    while (start < text.size()) {
        auto scalar = search_text::scalarAt(text, start);
        if (!search_text::isWhitespaceOrNewline(scalar.value))
            break;
        start += scalar.length;
    }
    std::size_t end = start;
    for (std::size_t i = start; i < text.size();) {
        auto scalar = search_text::scalarAt(text, i);
        i += scalar.length;
        if (!search_text::isWhitespaceOrNewline(scalar.value))
            end = i;
    }
    return std::string(text.substr(start, end - start));
}

} // namespace hvk
