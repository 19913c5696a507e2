/*
 * Defines the character sets for payment texts and the two functions that bring a text within
 * them. The sets build on each other: letters and digits go into the restricted and extended sets,
 * and the extended set plus accented letters forms the allowed set. One function rewrites
 * characters before removing what is left over, while the other only removes. Each set is built
 * once, on first use, and then shared by reference.
 */
#include "VestrelPayments/Text/SwissPaymentStandards.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "foundation/UnicodeNormalization.h"

namespace hvk {

const CharacterSet& SwissPaymentStandards::latinLettersAndDigits() {
    static const CharacterSet set{{U'0', U'9'}, {U'A', U'Z'}, {U'a', U'z'}};
    return set;
}

// Every character in this set is also in the extended one, but allowedCharacters() is not built
// from it.
const CharacterSet& SwissPaymentStandards::restrictedCharacters() {
    static const CharacterSet set = latinLettersAndDigits().united(CharacterSet::characters("/-?:().,'+ "));
    return set;
}

const CharacterSet& SwissPaymentStandards::extendedCharacters() {
    // The last two bytes of the literal are the UTF-8 form of the acute accent, U+00B4.
    static const CharacterSet set =
        latinLettersAndDigits().united(CharacterSet::characters(" \"&'()*+,-./:;?[]^_`{}|\xC2\xB4"));
    return set;
}

// Ranges of code points with both ends included. The gaps matter: 0xC0 to 0xC2 admits À, Á and Â,
// while Ã at 0xC3 stays out.
const CharacterSet& SwissPaymentStandards::accentedLetters() {
    static const CharacterSet set{{0xC0, 0xC2}, {0xC4, 0xC4}, {0xC7, 0xCF}, {0xD1, 0xD4}, {0xD6, 0xD6},
                                  {0xD9, 0xDC}, {0xDF, 0xE2}, {0xE4, 0xE4}, {0xE7, 0xEF}, {0xF1, 0xF4},
                                  {0xF6, 0xF7}, {0xF9, 0xFD}};
    return set;
}

const CharacterSet& SwissPaymentStandards::allowedCharacters() {
    static const CharacterSet set = extendedCharacters().united(accentedLetters());
    return set;
}

const std::map<std::string, std::string, std::less<>>& SwissPaymentStandards::paymentTextReplacements() {
    static const std::map<std::string, std::string, std::less<>> replacements{
        {"\xC3\xA4", "ae"},  {"\xC3\xB6", "oe"},  {"\xC3\xBC", "ue"},     {"\xC3\x9F", "ss"},
        {"\xC3\x84", "Ae"},  {"\xC3\x96", "Oe"},  {"\xC3\x9C", "Ue"},     {"\xE1\xBA\x9E", "S"},
        {"$", "USD"},        {"\xE2\x82\xAC", "EUR"}, {"\xC2\xA3", "GBP"}, {"\xC2\xA5", "JPY"},
    };
    return replacements;
}

// Replaces, then strips diacritics, then removes: "Müller 5 €" becomes "Mueller 5 EUR".
// Replacement has to come first, since stripping would turn "ü" into "u" and removal would drop
// "€".
std::string sanitizedPaymentText(std::string_view text, bool allowingNewlines) {
    // The keys are composed, so a character is looked up in its composed form: a decomposed "a"
    // with a combining diaeresis is the key "ä".
    const auto& replacements = SwissPaymentStandards::paymentTextReplacements();
    std::string replaced;
    replaced.reserve(text.size());
    for (const auto character : characters(text)) {
        const auto composed = unicode::normalized(character, unicode::NormalizationForm::nfc);
        if (const auto it = replacements.find(composed); it != replacements.end())
            replaced += it->second;
        else
            replaced += character;
    }
    // Without the newline set, line breaks are removed and not turned into spaces, so "a", a
    // newline and "b" end up as "ab".
    const CharacterSet allowed = allowingNewlines
                                     ? SwissPaymentStandards::allowedCharacters().united(CharacterSet::newlines())
                                     : SwissPaymentStandards::allowedCharacters();
    // If stripping yields no result, the replaced text goes on to the filter as it is.
    const std::string stripped = unicode::strippingDiacritics(replaced).value_or(replaced);
    return removingCharacters(stripped, allowed.inverted());
}

// Nothing is rewritten here, so "ü" stays and "€" disappears, unlike in sanitizedPaymentText.
std::string filteredToAllowedCharacters(std::string_view text) {
    static const CharacterSet notAllowed = SwissPaymentStandards::allowedCharacters().inverted();
    return removingCharacters(text, notAllowed);
}

} // namespace hvk
