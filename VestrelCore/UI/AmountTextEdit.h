#pragma once
// One edit of an amount field, as the page sends it, through the field's `AmountFormatter`: the
// answer is the formatter's text (the text as typed while editing, the formatted amount
// otherwise), with the caret behind the same digits.
#include "ui/Element.h"

#include <optional>
#include <string>

namespace hvk {

class AmountFormatter;

/// The text and caret after `edit` of `old`; none when the edit does not apply to `old`.
std::optional<TextEditResult> amountTextEdit(AmountFormatter& formatter, const std::string& old,
                                             const TextEdit& edit);

} // namespace hvk
