#pragma once
// Chooses a card limit between two bounds in fixed steps: the chosen amount and its currency
// above the slider, the two bound labels below it. The chosen value lives in the creator's
// binding; label values may differ from the bounds (a label can show an amount that is no whole
// number of steps). Amounts are decimals; the thumb's position alone is a double.
#include "foundation/Decimal.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct CardLimitSlider {
    Binding<Decimal> currentValue;
    Decimal minValue;
    Decimal maxValue;
    Decimal minLabelValue;
    Decimal maxLabelValue;
    Decimal step = 1;
    std::string currency;

    AnyView body() const;
};

/// A limit amount as the limit views show it beside their currency: the locale's grouping, no
/// currency sign, no decimals (cut toward zero, so 1,999.99 is "1,999"); "" when it cannot be made.
std::string cardLimitValueText(const Decimal& value, const std::string& currency);

/// The limit a thumb moved to `position` chooses: `lowerBound` plus the nearest whole number of
/// `step`s, at most the last whole step up to `upperBound`; none when the position is no number
/// or the bounds leave nothing to choose.
std::optional<Decimal> cardLimitSliderValue(double position, const Decimal& lowerBound,
                                            const Decimal& upperBound, const Decimal& step);

} // namespace hvk
