#pragma once
// The text of an amount inside composed texts: the ISO code as currency, cut (not rounded) to
// the wanted fraction digits, in the user's current locale.
#include "VestrelCore/Models/Amount.h"

#include <string>

namespace hvk {

struct AmountTextOptions {
    bool hideCurrency = false;
    /// Used when `useCurrencyDecimals` is false.
    int fractionDigits = 2;
    /// The currency's own fraction digits from the currency table (2 when it has none).
    bool useCurrencyDecimals = true;
    /// A value above zero gets "+" where the locale puts the minus sign.
    bool showPlusSign = false;
};

/// "" when the formatter makes no text.
std::string amountText(const Amount& amount, const AmountTextOptions& options = {});

} // namespace hvk
