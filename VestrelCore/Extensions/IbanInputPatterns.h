#pragma once
// Tests of form on partly typed input: can the typing still become an IBAN, is it a name rather
// than an account, an ISIN shape, a "zip town" line. Letters in the patterns are ASCII only.

#include <string_view>

namespace hvk {

/// The text begins with three digits 0-9.
bool startsWithThreeDigits(std::string_view text);
/// Two letters followed by a digit occur anywhere in the text (a country code and check digits).
bool containsCountryCheckDigits(std::string_view text);
/// Neither starts with three digits nor holds a country code with check digits.
bool isRecipientNameInput(std::string_view text);

/// The regular expression (ECMAScript syntax) has exactly one match, and it covers the whole
/// text; false when the pattern does not compile or the text is longer than 2048 bytes.
bool fullyMatches(std::string_view text, std::string_view pattern);

/// By the number of characters typed: "C", "CH", "CH9", "CH93", then "CH93" and capital
/// letters or digits.
bool isIbanInputPrefix(std::string_view text);
/// Two letters and ten capital letters or digits (no check-digit test).
bool isIsinFormat(std::string_view text);
/// At least four digits, one blank, then at least one more character on the same line.
bool isZipAndTownLine(std::string_view text);

} // namespace hvk
