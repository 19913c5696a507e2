/*
 * Applies one edit to an amount field and returns the text and caret the field should then show.
 * The edit is spliced into the old text, the result goes through the formatter's `value` and
 * `valueChanged`, and the formatter's text is what counts afterwards. If that differs from the
 * typed text, the caret is placed by counting digits, since offsets no longer match. Carets count
 * UTF-16 units while the strings are cut by UTF-8 bytes, hence the conversions.
 */
#include "VestrelCore/UI/AmountTextEdit.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/AmountFormatter.h"

#include <cctype>

namespace hvk {

namespace {

bool isAmountDigit(std::string_view character) {
    return !character.empty() && digitsOnly(character) == character;
}

// Rules out digits, ASCII letters and spaces; anything else, such as a comma, point or apostrophe,
// counts.
bool isAmountSeparator(std::string_view character) {
    if (isAmountDigit(character))
        return false;
    if (character.size() == 1)
        return !std::isalpha(static_cast<unsigned char>(character[0])) &&
               !std::isspace(static_cast<unsigned char>(character[0]));
    return character != "\u00A0" && character != "\u2007" && character != "\u2009" && character != "\u202F";
}

// The caret in `now` behind as many digits as `typed` holds before `caret`, and behind the
// separator after them when one was typed last.
std::size_t amountCaret(const std::string& typed, std::size_t caret, const std::string& now) {
    const auto end = utf8Offset(typed, caret).value_or(typed.size());
    std::size_t digits = 0;
    bool separatorLast = false;
    for (const auto character : characters(std::string_view(typed).substr(0, end))) {
        if (isAmountDigit(character)) {
            ++digits;
            separatorLast = false;
        } else if (isAmountSeparator(character)) {
            separatorLast = true;
        }
    }
    // For "1,2934.50" with the caret behind the 9, three digits are counted; in "12934.50" the
    // walk stops after "129", at caret 3.
    std::size_t bytes = 0;
    for (const auto character : characters(now)) {
        if (digits == 0 && !(separatorLast && !isAmountDigit(character)))
            break;
        if (digits == 0)
            separatorLast = false;
        else if (isAmountDigit(character))
            --digits;
        bytes += character.size();
    }
    return utf16UnitCount(std::string_view(now).substr(0, bytes)).value_or(0);
}

std::string removingAll(std::string text, const std::string& part) {
    // An empty part would be found at every position and erased without effect, so the loop would
    // never end.
    if (part.empty())
        return text;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

std::optional<TextEditResult> amountTextEdit(AmountFormatter& formatter, const std::string& old,
                                             const TextEdit& edit) {
    auto applied = applyEdit(old, edit);
    if (!applied)
        return std::nullopt;
    const bool editing = formatter.isEditing.get();
    // A digit typed or deleted inside an amount grouped as it reads ("1,234.50") leaves its
    // grouping out of place: the grouping goes, not the edit.
    const std::string grouping = formatter.groupingSeparator();
    const bool digitsOnlyEdit = digitsOnly(edit.replacement) == edit.replacement;
    // Only an edit that turns a readable text into one with misplaced separators qualifies; a
    // deletion does too, its replacement being empty. A 9 put behind the 2 of "1,234.50" gives
    // "1,2934.50", which becomes "12934.50".
    if (editing && digitsOnlyEdit && !grouping.empty() && old.find(grouping) != std::string::npos &&
        !formatter.reading(old).problem &&
        formatter.reading(applied->text).problem == NumberProblem::separator) {
        const std::string plain = removingAll(applied->text, grouping);
        if (!formatter.reading(plain).problem) {
            const auto caret = amountCaret(applied->text, applied->caret, plain);
            formatter.value = plain;
            formatter.valueChanged();
            return TextEditResult{plain, caret};
        }
    }
    formatter.value = applied->text;
    formatter.valueChanged();
    const std::string& now = formatter.value.get();
    if (now == applied->text)
        return applied;
    if (!editing) // the formatted amount replaced the text
        return TextEditResult{now, utf16UnitCount(now).value_or(0)};
    // `AmountFormatter` itself leaves the text alone while editing, so this serves an override or
    // observer that changes it.
    return TextEditResult{now, amountCaret(applied->text, applied->caret, now)};
}

} // namespace hvk
