#pragma once
// Number helpers for performance figures, quantities and limits: conversions, percent and short
// texts, the colour tokens that mark a gain or a loss, and the two tests on back-end errors that
// steer the flows (signature required; HTTP client or server error).
#include "foundation/Decimal.h"
#include "foundation/Error.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

double doubleValue(const Decimal& value);
float floatValue(const Decimal& value);
/// The integer part, toward zero.
long long intValue(const Decimal& value);
/// Plain text: no grouping, "." as separator, no exponent.
std::string stringValue(const Decimal& value);
/// Digits after the point as the value is stored: "1.50" has 2, "150" has 0.
int fractionDigitCount(const Decimal& value);
/// Digits (and "+") of the plain text: -12.5 has 3.
int digitCount(const Decimal& value);

/// Two fraction digits, halves away from zero, "." as separator: "1.01" for 1.005.
std::string twoDecimalsText(const Decimal& value);
/// "+1.25 %", "-0.50 %", "0.00 %": two digits (halves away from zero), the sign from the
/// unrounded value, "." whatever the locale.
std::string signedPercentText(const Decimal& value);
/// Whether `value` is not a whole multiple of `step`, by the exact remainder (so 0.3 is a
/// multiple of 0.1). A zero step has no multiples.
bool isNotMultiple(const Decimal& value, const Decimal& step);
/// 0 or less, or 1,000,000,000 or more.
bool isOutsideAmountRange(const Decimal& value);

/// Names of design-system colour tokens.
std::string_view trendForegroundColor(const Decimal& value);
std::string_view trendBackgroundColor(const Decimal& value);
/// 1-2 positive, 3-5 warning, 6-7 negative, anything else the text colour.
std::string_view esgRatingColor(std::optional<int> rating);

/// Rounded to `places` fraction digits, halves away from zero.
double roundedToPlaces(double value, int places);
/// The shortest text that reads back as the value ("12.5", "0.1", "1e-05", whole values with
/// ".0"), as the platform prints a double.
std::string standardText(double value);
/// The standard text when the value has a fraction, else the whole number without separator.
std::string plainText(double value);
/// At most `maxLength` characters (one more for the separator of a fractional value), with
/// "..." when the value's decimal text is longer. A value that is not a number gives "nan".
std::string truncatedText(double value, int maxLength);

/// An `APIError` with status 428 and the code "SIGNATURE_REQUIRED".
bool isSignatureRequired(const Error& error);
/// An `APIError` whose status lies in 400...599.
bool isHttpClientOrServerError(const Error& error);

} // namespace hvk
