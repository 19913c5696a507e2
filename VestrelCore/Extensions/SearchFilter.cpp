/*
 * Compares, lowers and trims search text. Lowering and trimming walk the text scalar by scalar
 * with scalarAt, so both first check that it is well-formed UTF-8 and return an ill-formed text
 * unchanged.
 */
#include "VestrelCore/Extensions/SearchFilter.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"

#include <cwctype>
#include <locale.h>

namespace hvk {

namespace search_text {

using utf8::scalarAt;

bool isWhitespaceOrNewline(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace search_text

bool keywordsContain(std::string_view keywords, std::string_view query) {
    // An empty query is found at position 0 and gives true; filteredResults turns empty queries
    // away before it calls this.
    return uppercasedText(keywords).find(uppercasedText(query)) != std::string::npos;
}

std::string lowercasedText(std::string_view text) {
    if (!isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    const locale_t locale = utf8::caseTable();
    for (std::size_t i = 0; i < text.size();) {
        auto [scalar, length] = search_text::scalarAt(text, i);
        i += length;
        // ASCII is lowered by arithmetic, without the locale; without a case table the other
        // scalars stay as they are.
        if (scalar < 0x80)
            scalar = (scalar >= 'A' && scalar <= 'Z') ? scalar + 0x20 : scalar;
        else if (locale)
            scalar = static_cast<char32_t>(towlower_l(static_cast<wint_t>(scalar), locale));
        utf8::append(out, scalar);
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
    // The end moves only past a scalar that is not white space, so inner blanks stay: " a b "
    // gives start 1 and end 4, hence "a b". A text of white space alone leaves both equal and
    // gives "".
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
