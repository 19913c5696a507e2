/*
 * Tidies typed text in a fixed order: white space goes first, then the letters are upper-cased and
 * emoji dropped, and only the characters left are counted into groups. Counting last means a
 * dropped character never leaves a short group in the middle.
 */
#include "VestrelCore/UI/IbanFormatter.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "foundation/RegularExpression.h"

namespace hvk {

namespace {

bool scalarHasEmojiProperty(std::string_view scalarText) {
    static const RegularExpression emojiProperty = RegularExpression::make("^\\p{Emoji}").value();
    return emojiProperty.hasMatch(scalarText);
}

bool isDroppedEmoji(std::string_view character) {
    const auto first = utf8::scalarAt(character, 0);
    const bool severalScalars = character.size() > first.length;
    // Digits have the Emoji property too, hence this early exit: "1" alone (0x31) stays, while "1"
    // with keycap scalars after it goes on to the test and is dropped.
    if (first.value <= 0x238C && !severalScalars)
        return false;
    return scalarHasEmojiProperty(character.substr(0, first.length));
}

} // namespace

std::string removingEmoji(std::string_view text) {
    // Invalid UTF-8 comes back unchanged, before anything splits it into characters.
    if (!isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::string_view character : characters(text))
        if (!isDroppedEmoji(character))
            out.append(character);
    return out;
}

std::string IbanFormatter::format(const std::string& text) const {
    const std::string cleaned = removingEmoji(uppercasedText(removingWhitespaceAndNewlines(text)));
    const auto all = characters(cleaned);
    if (all.size() < 5)
        return cleaned;
    std::string grouped;
    grouped.reserve(cleaned.size() + (all.size() / 4) * separator_.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // "CH930" becomes "CH93 0"; eight characters get one separator, none at the end.
        if (i && i % 4 == 0)
            grouped += separator_;
        grouped.append(all[i]);
    }
    return grouped;
}

std::string IbanFormatter::unformat(const std::string& text) const {
    return removingWhitespaceAndNewlines(text);
}

} // namespace hvk
