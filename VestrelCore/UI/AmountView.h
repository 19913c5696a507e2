#pragma once
// `AmountView`: the one view through which the app shows a money amount: the number in the
// user's locale with the currency's fraction digits (cut, never rounded up), the ISO code or
// not, an optional plus sign and a colour by the amount's sign. It observes the shared currency
// table, so the decimals change as soon as the table arrives, and asks the table to load each
// time it comes on screen.
//
//     AmountView(balance.value, balance.currency, false, false, false, false,
//                ColorAssets::semanticNegative500(), ColorAssets::typographyText())
#include "foundation/Decimal.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

class CurrenciesStore;

struct AmountView {
    Decimal amount;
    /// ISO code as the caller has it; shown in upper case, looked up in the table as given.
    std::string currency;
    bool hideCurrency = false;
    bool boldText = false;
    bool indicatePositiveAmount = false;
    bool discardDecimalDigits = false;
    /// Absent: the enclosing view's colour.
    std::optional<Color> negativeAmountForegroundColor;
    std::optional<Color> positiveAmountForegroundColor;
    /// Shown at least, beyond the currency's own: a price limit typed to a tenth of a cent.
    int minimumFractionDigits = 0;

    AmountView(Decimal amount, std::string currency, bool hideCurrency, bool boldText, bool indicatePositiveAmount,
               bool discardDecimalDigits, std::optional<Color> negativeAmountForegroundColor,
               std::optional<Color> positiveAmountForegroundColor);

    /// The fraction digits with `decimalsTable` of `store` (at least `minimumFractionDigits`): 0
    /// when decimals are discarded.
    int fractionDigits(const CurrenciesStore& store) const;
    /// What the amount reads as with `digits`: the shown text and the one VoiceOver speaks.
    std::string shownAmount(int digits) const;
    std::string spokenAmount(int digits) const;
    /// Decided on the exact amount, not on the cut text; none leaves the enclosing colour.
    std::optional<Color> foregroundColor() const;

    AnyView body(ViewContext& cx) const;

    friend bool operator==(const AmountView&, const AmountView&) = default;
};

} // namespace hvk
