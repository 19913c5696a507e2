#pragma once
// The formatting step of localized texts: printf-like, but only for the forms our tables use,
// so a table text can never make us read a value that was not passed.
#include "foundation/Locale.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace hvk {

/// A number for "%f" written with exactly `digits` fraction digits, whatever precision the text
/// asks for (an amount shown with its currency's digits).
struct FixedPointNumber {
    double value;
    int digits;
};

/// One value for a text: "%@" takes a text, "%lld" an integer, "%f" a floating-point number.
using TextArgument = std::variant<std::string, std::int64_t, double, FixedPointNumber>;

/// Fills `format` with `arguments`.
/// - "%@", "%lld", "%f" (also "%.<digits>f") take the next value; "%<n>$@", "%<n>$lld", "%<n>$f"
///   take value n (from 1).
/// - "%%" writes one "%".
/// - A specifier without a value of its type (too few values, or a value of another type), and
///   every other "%" form ("%s", "%d", "%n", ...), are written as they stand.
/// - "%f" uses the locale's decimal separator and no grouping.
std::string formatText(std::string_view format, std::span<const TextArgument> arguments,
                       const Locale& locale);

/// The decimal separator of the locale ("." or ","), as its number format shows it.
std::string decimalSeparator(const Locale& locale);

} // namespace hvk
