#pragma once
// `NumberFormatter`: localized number texts for `Decimal` values, formatted from their exact digits.
#include "foundation/Decimal.h"
#include "foundation/Locale.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class NumberFormatter {
public:
    enum class Style { none, decimal, currency, percent };
    // down is toward zero, halfUp is half away from zero.
    enum class RoundingMode { ceiling, floor, down, up, halfEven, halfDown, halfUp };

    NumberFormatter()
        : locale(Locale::current()) {}

    Style numberStyle = Style::none;
    Locale locale;
    std::optional<int> minimumFractionDigits;
    std::optional<int> maximumFractionDigits;
    RoundingMode roundingMode = RoundingMode::halfEven;
    std::optional<bool> usesGroupingSeparator;
    std::optional<std::string> groupingSeparator;
    std::optional<std::string> decimalSeparator;
    /// ISO 4217 code of the currency style, e.g. "CHF".
    std::optional<std::string> currencyCode;
    /// Shown for the currency; set it to the code to print "CHF 12.50", to "" to show none.
    std::optional<std::string> currencySymbol;
    std::optional<std::string> plusSign;
    std::optional<std::string> minusSign;
    /// Percent style multiplies by 100 unless this says otherwise.
    std::optional<int> multiplier;

    /// Empty when the locale or the settings cannot be used.
    std::string string(const Decimal& number) const;
    /// The whole text must be a number in this format; none otherwise.
    std::optional<Decimal> number(std::string_view text) const;
};

} // namespace hvk
