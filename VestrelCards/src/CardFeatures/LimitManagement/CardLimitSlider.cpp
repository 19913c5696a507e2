#include "CardFeatures/LimitManagement/CardLimitSlider.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrencyText.h"
#include "foundation/Decimal.h"
#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"
#include "ui/Views.h"

#include <cmath>
#include <stdexcept>

namespace hvk {

std::string cardLimitValueText(double value, const std::string& currency) {
    if (!std::isfinite(value))
        return {};
    Decimal number;
    try {
        number = Decimal::fromDouble(value);
    } catch (const std::exception&) {
        return {};
    }
    NumberFormatter formatter;
    formatter.numberStyle = NumberFormatter::Style::currency;
    formatter.locale = Locale::current();
    formatter.currencyCode = currency;
    formatter.currencySymbol = std::string();
    formatter.minimumFractionDigits = 0;
    formatter.maximumFractionDigits = 0;
    formatter.roundingMode = NumberFormatter::RoundingMode::down;
    formatter.minusSign = "-";
    return trimmingWhiteSpace(formatter.string(number));
}

AnyView CardLimitSlider::body() const {
    // Equal bounds (or bounds the wrong way round) leave nothing to choose: the slider shows one
    // step below the upper bound and cannot be moved.
    const bool fixed = !(minValue < maxValue);
    const double lowerBound = fixed ? maxValue - step : minValue;
    const auto secondary = ColorAssets::typographyTextSecondary();

    auto valueLine = HStack({.alignment = VAlign::center},
                            {
                                Text(cardLimitValueText(currentValue.get(), currency)),
                                Spacer(),
                                Text(currency),
                            })
                         .foregroundColor(ColorAssets::typographyText())
                         .font(Font::system(TextStyle::title, Font::Weight::regular));

    auto slider =
        Slider(currentValue, lowerBound, maxValue, {.step = step}).tint(Color::accentColor).disabled(fixed);

    auto labelLine = HStack({.alignment = VAlign::center},
                            {
                                Text(L10n::cards_limit_management_change_limit_slider_min_label(
                                    cardLimitValueText(minLabelValue, currency), currency)),
                                Spacer(),
                                Text(L10n::cards_limit_management_change_limit_slider_max_label(
                                    cardLimitValueText(maxLabelValue, currency), currency)),
                            })
                         .foregroundColor(secondary)
                         .font(Typography::bodyMediumXS());

    return VStack({.alignment = HAlign::center, .spacing = 4}, {valueLine, slider, labelLine});
}

} // namespace hvk
