#include "VestrelCore/Extensions/BindingHelpers.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace hvk {

namespace {

char32_t upperScalar(char32_t scalar) {
    if (scalar < 0x80)
        return (scalar >= 'a' && scalar <= 'z') ? scalar - 0x20 : scalar;
    const locale_t locale = utf8::caseTable();
    if (!locale)
        return scalar;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(scalar), locale));
}

} // namespace

std::string uppercasedText(std::string_view text) {
    if (!isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto [scalar, length] = utf8::scalarAt(text, i);
        i += length;
        if (scalar == 0x00DF) { // sharp s has no single upper-case letter
            out.append("SS");
            continue;
        }
        utf8::append(out, upperScalar(scalar));
    }
    return out;
}

std::string prefixCharacters(std::string_view text, std::size_t count) {
    std::string out;
    const auto all = characters(text);
    for (std::size_t i = 0; i < all.size() && i < count; ++i)
        out.append(all[i]);
    return out;
}

Binding<std::string> uppercased(const Binding<std::string>& text) {
    return Binding<std::string>([text] { return uppercasedText(text.get()); },
                                [text](std::string value) { text.set(uppercasedText(value)); });
}

Binding<std::string> maxLength(const Binding<std::string>& text, std::size_t limit) {
    return Binding<std::string>([text] { return text.get(); },
                                [text, limit](std::string value) {
                                    if (characterCount(value) <= limit)
                                        text.set(std::move(value));
                                    else
                                        text.set(prefixCharacters(value, limit));
                                });
}

} // namespace hvk
