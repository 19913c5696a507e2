#pragma once
// One edit of an amount field, as the page sends it, through the field's `AmountFormatter`: the
// answer is the formatter's text, so the page never keeps a text the formatter has undone or
// rewritten (a pasted currency code, a keyboard apostrophe), and the caret stays behind the
// same digits.
#include "ui/Element.h"

#include <optional>
#include <string>

namespace hvk {

class AmountFormatter;

/// The text and caret after `edit` of `old`; none when the formatter undid it. With
/// `maxNumberOfDigits` above 0 an edit that adds digits beyond it is refused whole.
std::optional<TextEditResult> amountTextEdit(AmountFormatter& formatter, const std::string& old,
                                             const TextEdit& edit, int maxNumberOfDigits = 0);

} // namespace hvk
