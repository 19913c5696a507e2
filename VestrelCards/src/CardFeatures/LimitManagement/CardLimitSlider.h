#pragma once
// Chooses a card limit between two bounds in fixed steps: the chosen amount and its currency
// above the slider, the two bound labels below it. The chosen value lives in the creator's
// binding; label values may differ from the bounds (a label can show an amount that is no whole
// number of steps).
#include "ui/Binding.h"
#include "ui/View.h"

#include <string>

namespace hvk {

struct CardLimitSlider {
    Binding<double> currentValue;
    double minValue = 0;
    double maxValue = 0;
    double minLabelValue = 0;
    double maxLabelValue = 0;
    double step = 1;
    std::string currency;

    AnyView body() const;
};

/// A limit amount as the limit views show it beside their currency: the locale's grouping, no
/// currency sign, no decimals (cut toward zero, so 1,999.99 is "1,999"); "" when it cannot be made.
std::string cardLimitValueText(double value, const std::string& currency);

} // namespace hvk
