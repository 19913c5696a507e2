#pragma once
// A bordered single-line field for a decimal amount: a fixed range of fraction digits, optional
// limits and an optional limit on the number of digits. Its edits run through its own
// `AmountFormatter`; every accepted keystroke writes the committed amount to the binding.
//
//     DecimalField{.amount = order.limit, .minimumDecimalPlaces = 0, .maximumDecimalPlaces = 5,
//                  .maxNumberOfDigits = 13}
#include "VestrelCore/Extensions/NumberReading.h"
#include "foundation/Decimal.h"
#include "ui/Environment.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <optional>

namespace hvk {

struct DecimalField {
    // Kept per identity: the formatter (made when the field first appears, with the binding's
    // value then), the digit limit, `textValueEnabled`, the background, `inFocus`, and the
    // focus of the text field.
    /// Written on every commit; read only when the field is made.
    Binding<std::optional<Decimal>> amount;
    int minimumDecimalPlaces = 0;
    int maximumDecimalPlaces = 0;
    std::optional<Decimal> minValue = std::nullopt;
    std::optional<Decimal> maxValue = std::nullopt;
    /// Most decimal digits the text may hold; 0 or less: no limit. A text that passes it stays
    /// as typed and reads as no amount.
    int maxNumberOfDigits = 0;
    std::function<void(bool)> onEditingChanged = nullptr;
    std::function<void()> onCommit = nullptr;
    KeyboardType keyboardType = KeyboardType::decimalPad;
    Color backgroundColor = Color::clear;
    /// false: without an amount the field shows an empty text until it is first focused.
    bool textValueEnabled = false;
    /// The field takes the focus when it appears.
    bool inFocus = false;
    /// A text the field cannot read as an amount (a sign, a letter, an exponent, a separator out
    /// of place, too many decimals or digits) stays as typed and the binding gets no amount; this
    /// hears why then (for `numberProblemMessage`), and none once the text reads as an amount again.
    std::function<void(std::optional<NumberProblem>)> onUnreadableText = nullptr;

    /// One decimal count as both minimum and maximum, no focus on appearing.
    static DecimalField withDecimalPlaces(Binding<std::optional<Decimal>> amount, int decimalPlaces,
                                          std::optional<Decimal> minValue, std::optional<Decimal> maxValue,
                                          int maxNumberOfDigits, std::function<void(bool)> onEditingChanged,
                                          std::function<void()> onCommit, KeyboardType keyboardType,
                                          Color backgroundColor, bool textValueEnabled);

    AnyView body(ViewContext& cx) const;
};

/// The number of Unicode decimal digits in the text.
std::size_t decimalDigitCount(std::string_view text);

} // namespace hvk
