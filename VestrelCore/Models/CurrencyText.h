#pragma once
// The currency texts of the amount models: a new formatter per call, rounding toward zero.
#include "foundation/Decimal.h"

#include <string>
#include <string_view>

namespace hvk {

/// `value` in the user's current locale with `digits` fraction digits (cut, not rounded) and
/// `currency` as both code and sign; white space trimmed at both ends; "" when nothing is made.
std::string currencyText(const Decimal& value, std::string_view currency, int digits);

/// Without the white space (blanks, tabs and the no-break spaces) at both ends.
std::string trimmingWhiteSpace(std::string_view text);

} // namespace hvk
