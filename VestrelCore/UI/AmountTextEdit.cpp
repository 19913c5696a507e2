#include "VestrelCore/UI/AmountTextEdit.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/AmountFormatter.h"

#include <cctype>

namespace hvk {

namespace {

bool isAmountDigit(std::string_view character) {
    return !character.empty() && digitsOnly(character) == character;
}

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

std::string removingGrouping(std::string text, const std::string& grouping) {
    if (grouping.empty())
        return text;
    for (auto at = text.find(grouping); at != std::string::npos; at = text.find(grouping, at))
        text.erase(at, grouping.size());
    return text;
}

} // namespace

std::optional<TextEditResult> amountTextEdit(AmountFormatter& formatter, const std::string& old,
                                             const TextEdit& edit, int maxNumberOfDigits) {
    auto applied = applyEdit(old, edit);
    if (!applied)
        return std::nullopt;
    // An edit that adds digits beyond the limit is refused whole, so no digit but the typed
    // ones ever goes and the amount never holds the over-limit value.
    if (maxNumberOfDigits > 0) {
        const auto digits = characterCount(digitsOnly(applied->text));
        if (digits > static_cast<std::size_t>(maxNumberOfDigits) && digits > characterCount(digitsOnly(old)))
            return std::nullopt;
    }
    const bool editing = formatter.isEditing.get();
    formatter.value = applied->text;
    formatter.valueChanged();
    const std::string& now = formatter.value.get();
    if (now == applied->text)
        return applied;
    if (now == old && editing) {
        // A digit deleted or typed inside a formatted amount leaves its grouping out of place:
        // the grouping goes, not the edit. A grouping separator typed out of place is refused.
        const std::string grouping = formatter.groupingSeparator();
        const std::string plain = removingGrouping(applied->text, grouping);
        if (grouping.empty() || plain == applied->text || old.find(grouping) == std::string::npos ||
            formatter.normalizedInput(edit.replacement).find(grouping) != std::string::npos)
            return std::nullopt;
        formatter.value = plain;
        formatter.valueChanged();
        if (formatter.value.get() != plain)
            return std::nullopt;
        return TextEditResult{plain, amountCaret(applied->text, applied->caret, plain)};
    }
    if (now == old)
        return std::nullopt; // undone: the page keeps the text the formatter has
    if (!editing) // the formatted amount replaced the text
        return TextEditResult{now, utf16UnitCount(now).value_or(0)};
    return TextEditResult{now, amountCaret(applied->text, applied->caret, now)};
}

} // namespace hvk
