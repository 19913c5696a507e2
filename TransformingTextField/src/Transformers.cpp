/*
 * Rewrites a typed or pasted replacement before it lands. Each factory returns a function that
 * gives back only the piece to insert, not the field's whole new text. The work is done in UTF-16,
 * the unit edited ranges count in, and the result goes back to UTF-8. Length and filtering go by
 * grapheme clusters, so a letter with its combining marks is one character.
 */
#include "TransformingTextField/TransformingTextField.h"

#include <unicode/brkiter.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace hvk {

namespace {

icu::UnicodeString utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The user-perceived characters (extended grapheme clusters), as [start, end) in UTF-16 units.
std::vector<std::pair<int32_t, int32_t>> graphemeClusters(const icu::UnicodeString& text) {
    std::vector<std::pair<int32_t, int32_t>> clusters;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // Without a break iterator each scalar is its own cluster: a surrogate pair stays whole,
        // but a letter and its combining mark count as two.
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
            clusters.emplace_back(i, text.moveIndex32(i, 1));
        return clusters;
    }
    breaks->setText(text);
    for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks->next())
        clusters.emplace_back(start, end);
    return clusters;
}

std::size_t characterCountOf(const icu::UnicodeString& text) {
    return graphemeClusters(text).size();
}

} // namespace

// Digits of other scripts belong to the set too, not just 0 to 9.
ScalarSet ScalarSet::decimalDigits() {
    return ScalarSet([](char32_t scalar) { return u_charType(static_cast<UChar32>(scalar)) == U_DECIMAL_DIGIT_NUMBER; });
}

ScalarSet ScalarSet::characters(std::string_view characters) {
    std::vector<char32_t> scalars;
    const auto text = utf16(characters);
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        scalars.push_back(static_cast<char32_t>(text.char32At(i)));
    return ScalarSet([scalars = std::move(scalars)](char32_t scalar) {
        return std::find(scalars.begin(), scalars.end(), scalar) != scalars.end();
    });
}

TextTransformer maximumLengthTransformer(int maximumLength) {
    return [maximumLength](const std::string& current, UTF16Range range, const std::string& replacement) {
        const auto text = utf16(current);
        // Start is clamped first, as the length may only reach from there to the end: in 5 units,
        // {3, 9} becomes {3, 2}.
        const auto start = static_cast<int32_t>(std::min<std::size_t>(range.location, static_cast<std::size_t>(text.length())));
        const auto length = static_cast<int32_t>(std::min<std::size_t>(range.length, static_cast<std::size_t>(text.length() - start)));
        // With a limit of 5, "ipp" over the "ell" of "Hello" gives 5 - 3 + 3 = 5 and passes;
        // "ippo" gives 6, so "ell" goes back in.
        const std::size_t after =
            characterCountOf(text) - characterCountOf(text.tempSubString(start, length)) + characterCountOf(utf16(replacement));
        // Too long an edit is refused whole: the replaced text goes back in, so a paste over a
        // selection does not delete the selection and insert nothing.
        return maximumLength >= 0 && after <= static_cast<std::size_t>(maximumLength)
                   ? replacement
                   : utf8(text.tempSubString(start, length));
    };
}

TextTransformer uppercasingTransformer() {
    return [](const std::string&, UTF16Range, const std::string& replacement) {
        auto text = utf16(replacement);
        text.toUpper(icu::Locale::getRoot()); // the same in every language
        return utf8(text);
    };
}

TextTransformer diacriticsStrippingTransformer() {
    return [](const std::string&, UTF16Range, const std::string& replacement) {
        UErrorCode status = U_ZERO_ERROR;
        // NFD splits "é" into "e" and a combining mark, the mark is removed, and NFC joins again
        // what else was split. A letter with no decomposition, such as "ø", stays.
        std::unique_ptr<icu::Transliterator> strip(icu::Transliterator::createInstance(
            "NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !strip)
            return replacement;
        auto text = utf16(replacement);
        strip->transliterate(text);
        return utf8(text);
    };
}

TextTransformer characterFilteringTransformer(ScalarSet allowed) {
    return [allowed = std::move(allowed)](const std::string&, UTF16Range, const std::string& replacement) {
        const auto text = utf16(replacement);
        icu::UnicodeString kept;
        for (const auto& [start, end] : graphemeClusters(text)) {
            // One scalar outside the set drops its whole cluster: among decimal digits, a "1" with
            // a combining accent goes, accent and digit together.
            bool inSet = true;
            for (int32_t i = start; i < end && inSet; i = text.moveIndex32(i, 1))
                inSet = allowed.contains(static_cast<char32_t>(text.char32At(i)));
            if (inSet)
                kept.append(text, start, end - start);
        }
        return utf8(kept);
    };
}

} // namespace hvk
