#pragma once
// Payment references (Swiss ISR / QR references with the recursive modulo-10 check digit, RF
// creditor references) and Swiss postal accounts ("xx-xxxxxx-x").

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// Carry values of the recursive modulo-10 method, indexed by (carry + digit) mod 10.
inline constexpr std::array<int, 10> modulo10CarryTable{0, 9, 4, 6, 8, 2, 7, 1, 3, 5};

/// The digits of the text (blanks, letters and punctuation skipped) end in a correct modulo-10
/// check digit; at least three digits, and no number character other than 0-9. This is the
/// ISR rule, which also admits the shorter ISR references.
bool isValidModulo10Reference(std::string_view text);

/// An ISR or QR reference: passes `isValidModulo10Reference`, has fewer than 28 characters once
/// upper-cased without blanks, and its first two of those read as a number. So the 27 digits of a
/// QR reference and the shorter references of orange payment slips both pass; empty text does not.
bool isValidPaymentReference(std::string_view text);

/// A QR reference, the only reference a QR-IBAN takes: 27 digits 0-9 once blanks are removed,
/// the last one the modulo-10 check digit of the others. Letters or other signs make it invalid,
/// where `isValidPaymentReference` would skip them.
bool isValidQrReference(std::string_view text);

/// Empty (no reference given), or "RF", two check digits and 1 to 21 letters or digits that pass
/// the mod-97 check; blanks and lower case are fine.
bool isValidCreditorReference(std::string_view text);

/// Three dash-separated parts joined, the middle one left-filled with zeros to six characters;
/// absent unless the text has exactly two dashes.
std::optional<std::string> normalizedPostalAccount(std::string_view text);

/// A postal account written with dashes whose nine digits end in a correct modulo-10 check digit.
bool isValidPostalAccount(std::string_view text);

/// "xx-n-y" from nine digits, the middle number without leading zeros; a text with a dash, or
/// too short to split, comes back unchanged.
std::string formattedPostalAccount(std::string_view text);

} // namespace hvk
