#include "VestrelCore/Extensions/BindingHelpers.h"

#include "VestrelCore/Extensions/StringUtilities.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace hvk {

namespace {

void appendUtf8(std::string& out, char32_t scalar) {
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

// The C library's Unicode case table, independent of the process locale.
locale_t unicodeCaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t upperScalar(char32_t scalar) {
    if (scalar < 0x80)
        return (scalar >= 'a' && scalar <= 'z') ? scalar - 0x20 : scalar;
    const locale_t locale = unicodeCaseLocale();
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
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t scalar = length == 1   ? lead
                          : length == 2 ? (lead & 0x1F)
                          : length == 3 ? (lead & 0x0F)
                                        : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k)
            scalar = (scalar << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (scalar == 0x00DF) { // sharp s has no single upper-case letter
            out.append("SS");
            continue;
        }
        appendUtf8(out, upperScalar(scalar));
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
