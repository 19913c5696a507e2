/*
 * Converts `Decimal` and `double` values into plain numbers, short texts and colour token names,
 * and classifies back-end errors. The decimal texts are rounded inside `Decimal` and never pass
 * through a double, while the double texts start from the shortest round-trip digits.
 * `truncatedText` ties the double side together: it measures the full decimal text with
 * `plainDecimalLength`, then either cuts `standardText` or returns `plainText`. Apart from one
 * constant limit nothing is kept between calls, so their order does not matter.
 */
#include "VestrelCore/Extensions/NumberTexts.h"

#include "VestrelCore/Networking/APIError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace hvk {

double doubleValue(const Decimal& value) {
    return value.doubleValue();
}
float floatValue(const Decimal& value) {
    return static_cast<float>(value.doubleValue());
}
long long intValue(const Decimal& value) {
    return value.intValue();
}
std::string stringValue(const Decimal& value) {
    return value.description();
}

// The negated exponent is the number of decimals: 1.50 kept as 150 with exponent -2 gives 2. An
// exponent of zero or more means no decimals.
int fractionDigitCount(const Decimal& value) {
    return value.exponent() < 0 ? -value.exponent() : 0;
}

int digitCount(const Decimal& value) {
    const std::string text = value.description();
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '+'; }));
}

std::string twoDecimalsText(const Decimal& value) {
    return value.rounded(2, RoundingMode::plain).description();
}

std::string signedPercentText(const Decimal& value) {
    std::string text = value.rounded(2, RoundingMode::plain).description();
    if (value.sign() > 0)
        text.insert(0, "+");
    return text + " %";
}

bool isNotMultiple(const Decimal& value, const Decimal& step) {
    // Answered before the division, so `remainder` never gets a zero divisor.
    if (step.isZero())
        return true;
    return !value.remainder(step).isZero();
}

bool isOutsideAmountRange(const Decimal& value) {
    static const Decimal limit(1'000'000'000);
    return value.sign() <= 0 || value >= limit;
}

// Zero is not negative, so an unchanged value gets the gain colour.
std::string_view trendForegroundColor(const Decimal& value) {
    return value.isNegative() ? "semanticNegative900" : "semanticPositive900";
}

std::string_view trendBackgroundColor(const Decimal& value) {
    return value.isNegative() ? "semanticNegative100" : "semanticPositive100";
}

std::string_view esgRatingColor(std::optional<int> rating) {
    if (!rating)
        return "typographyText";
    switch (*rating) {
    case 1:
    case 2:
        return "semanticPositive500";
    case 3:
    case 4:
    case 5:
        return "semanticWarning500";
    case 6:
    case 7:
        return "semanticNegative500";
    default:
        return "typographyText";
    }
}

// 1.25 with one place is scaled to 12.5, rounded to 13 and scaled back to 1.3; -1.25 gives -1.3.
double roundedToPlaces(double value, int places) {
    const double factor = std::pow(10.0, places);
    return std::round(value * factor) / factor;
}

std::string standardText(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Zero needs its own test, as it lies below 1e-4 and would otherwise take the scientific form.
    // 0.0001 is still written out, 0.00001 is not, and from 1e16 on the exponent returns.
    const bool positional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      positional ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (positional && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::string plainText(double value) {
    if (std::isfinite(value) && value != std::trunc(value))
        return standardText(value);
    // The largest finite double has 309 integer digits, so the buffer holds it with sign and
    // terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

namespace {
/// Characters of the value's plain decimal text ("-12.345", "1000000"), counted from its shortest
/// round-trip digits. Not through `Decimal`: a double reaches far beyond its range.
std::size_t plainDecimalLength(double value) {
    if (value == 0)
        return 1;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer)); // "d.ddde+XX"
    const auto mark = text.find('e');
    // A mantissa longer than one character contains a point, which is not a digit. -12.345 is
    // measured from "1.2345e+01": mark 6, so 5 digits; the minus, the digits and the separator
    // make 7.
    const long long digits = mark == 1 ? 1 : static_cast<long long>(mark) - 1;
    auto exponentText = text.substr(mark + 1);
    // `from_chars` does not accept a leading "+"; left in place, it would keep the exponent at 0.
    if (exponentText.starts_with('+'))
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    long long length = value < 0 ? 1 : 0;
    if (exponent >= 0) {
        const long long integerDigits = exponent + 1;
        length += std::max(digits, integerDigits);
        if (digits > integerDigits)
            ++length; // the separator
    } else {
        // 0.00125 is "1.25e-03": 2 for "0.", 2 zeros and 3 digits make 7.
        length += 2 + (-exponent - 1) + digits; // "0." and the zeros before the digits
    }
    return static_cast<std::size_t>(length);
}
} // namespace

std::string truncatedText(double value, int maxLength) {
    if (!std::isfinite(value))
        return standardText(value);
    // A negative limit counts as 0; converted directly to the unsigned type it would become a huge
    // length.
    std::size_t length = static_cast<std::size_t>(std::max(maxLength, 0));
    if (value != std::trunc(value)) {
        char buffer[400];
        // Truncating first keeps "%.0f" from rounding up: 9.9 has one integer digit, not the two
        // of "10".
        const int integerDigits = std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(std::trunc(value)));
        if (maxLength >= integerDigits)
            ++length; // room for the separator
    }
    // 12.345 with a limit of 4 gets 5 characters, needs 6 and becomes "12.34...". The dots come on
    // top of the limit.
    if (plainDecimalLength(value) > length)
        return standardText(value).substr(0, length) + "...";
    return plainText(value).substr(0, length);
}

bool isSignatureRequired(const Error& error) {
    const auto* apiError = error.as<APIError>();
    return apiError && apiError->status == 428 && apiError->code == "SIGNATURE_REQUIRED";
}

// A signature-required error passes this test too, since 428 lies in the range; a caller that
// treats the two differently has to ask `isSignatureRequired` first.
bool isHttpClientOrServerError(const Error& error) {
    const auto* apiError = error.as<APIError>();
    return apiError && apiError->status >= 400 && apiError->status <= 599;
}

} // namespace hvk
