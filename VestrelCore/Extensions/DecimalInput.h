#pragma once
// Typing decimal numbers: the check of a number being typed, the decimal formatter that amount
// and quantity texts share, and the text binding of a decimal field (the typed text while the
// field has the focus, the grouped value otherwise).
#include "foundation/Decimal.h"
#include "foundation/NumberFormatter.h"
#include "ui/Binding.h"

#include <string>
#include <string_view>

namespace hvk {

/// Whether `text` may stand in a decimal field as typed so far: it starts with a digit (when not
/// empty), holds at most one `separator`, and at most `maxFractionDigits` characters after it
/// (no separator at all when `maxFractionDigits` is 0).
bool isValidDecimalInput(std::string_view text, std::string_view separator, int maxFractionDigits);

/// Decimal style in the current locale, cut toward zero, grouping as the locale has it.
NumberFormatter decimalNumberFormatter(int minimumFractionDigits, int maximumFractionDigits);
NumberFormatter decimalNumberFormatter(int fractionDigits);

/// The decimal separator that `formatter` writes ("." or "," ...).
std::string decimalSeparator(const NumberFormatter& formatter);

/// The text of a field that edits `value`. While `isEditing`, a non-empty typed `text` is shown as
/// typed; otherwise a zero value shows `text` and any other value its formatted text (grouped only
/// out of focus). A written text keeps only digits and the separator; an edit that fails
/// `isValidDecimalInput` is refused. The value follows the kept text (0 when it does not read).
Binding<std::string> decimalText(const Binding<Decimal>& value, const Binding<bool>& isEditing,
                                 int fractionDigits, const Binding<std::string>& text);

} // namespace hvk
