/*
 * Formats an amount with a currency formatter set up afresh on each call. The fraction digits come
 * from the currency table or from the options, and serve as both minimum and maximum so that the
 * text has a fixed number of them.
 */
#include "VestrelCore/Networking/AmountText.h"

#include "VestrelCore/Models/CurrenciesStore.h"
#include "foundation/NumberFormatter.h"

#include <algorithm>

namespace hvk {

std::string amountText(const Amount& amount, const AmountTextOptions& options) {
    NumberFormatter formatter;
    formatter.numberStyle = NumberFormatter::Style::currency;
    formatter.currencyCode = amount.currency;
    formatter.currencySymbol = options.hideCurrency ? std::string() : amount.currency;
    formatter.locale = Locale::current();
    formatter.roundingMode = NumberFormatter::RoundingMode::down;
    // The table is asked only on request; a caller's own count is limited to 0 to 20.
    const int digits = options.useCurrencyDecimals ? CurrenciesStore::shared().decimals(amount.currency)
                                                   : std::clamp(options.fractionDigits, 0, 20);
    formatter.minimumFractionDigits = digits;
    formatter.maximumFractionDigits = digits;
    // The plain ASCII minus replaces the locale's own sign, because the search below looks for
    // exactly this character.
    formatter.minusSign = "-";
    formatter.plusSign = "+";
    // Formats the negated value and swaps the sign, so 12.349 at two digits gives 12.34 with "+"
    // in the minus position. Rounding down cuts towards zero, so negating does not change the
    // digits.
    if (options.showPlusSign && amount.value > Decimal(0)) {
        std::string text = formatter.string(-amount.value);
        for (auto at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1))
            text[at] = '+';
        return text;
    }
    return formatter.string(amount.value);
}

} // namespace hvk
