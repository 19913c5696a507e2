#pragma once
// How every number field reads what the customer typed or pasted: the number a person of the
// region, or of a neighbouring habit, meant where that reading is the only sensible one, or no
// number and the reason. Nothing is cut, rounded or joined: a text that would read as another
// number than the one written has a problem instead.
//
//     readNumber("1 234,50", ".", ",", 2).number   // 1234.50
//     readNumber("12.5", ".", "’", 0).problem      // NumberProblem::wholeOnly
#include "foundation/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

enum class NumberProblem {
    notDigits,       // a letter or a character no number is written with
    sign,            // "+" or "-"
    exponent,        // "1e3"
    separator,       // a separator out of place, or one that could mean two numbers
    tooManyDecimals, // more decimals than the field takes
    wholeOnly,       // decimals where the field takes whole numbers only
    tooManyDigits,   // more digits than the field takes
    belowMinimum,    // less than the field takes at least, such as a count of none
};

struct NumberReading {
    /// The number meant; none for an empty text or one with a problem.
    std::optional<Decimal> number;
    std::optional<NumberProblem> problem;
};

/// A blank that people type or paste between the digits of a number (space, tab, line break,
/// the no-break and thin spaces).
bool isAmountBlank(std::string_view scalar);
/// An apostrophe that groups thousands in a number as typed ("1'000", "1’000").
bool isAmountApostrophe(std::string_view scalar);
/// A blank within a line or an apostrophe: what some region groups thousands with.
bool isAmountGroupingMark(std::string_view scalar);

/// Most digits before the decimals that a field takes unless it sets its own limit.
inline constexpr int defaultMaxIntegerDigits = 15;

/// Reads `text` for a field with the region's `decimalSeparator` and `groupingSeparator` that
/// takes at most `maxDecimals` decimals, at most `maxIntegerDigits` digits before them (leading
/// zeros not counted) and, with `maxDigits` above 0, at most that many digits in all.
///
/// Blanks and a three-letter currency code around the number go. Blanks and apostrophes inside
/// it only group thousands. Of a point and a comma both written, the last one is the decimal
/// mark; written alone and once it is the decimal mark, except the region's grouping mark with
/// exactly three digits after it ("1,234" in English) and a foreign mark with exactly three,
/// which could mean either number. Groups stand only between whole groups of three digits. A
/// trailing decimal mark and decimals that are only zeros beyond the field's count change no
/// number and are taken.
NumberReading readNumber(std::string_view text, std::string_view decimalSeparator,
                         std::string_view groupingSeparator, int maxDecimals, int maxDigits = 0,
                         int maxIntegerDigits = defaultMaxIntegerDigits);

/// What the field says about `problem`, for a field taking `maxDecimals` decimals.
std::string numberProblemMessage(NumberProblem problem, int maxDecimals);

} // namespace hvk
