/*
 * Draws a limit slider and turns the thumb's double position into a decimal limit. The view reads
 * the chosen amount through the creator's binding, shows it as text and hands the slider a second
 * binding in doubles. Each thumb move goes through the step calculation, and only a result that
 * differs from the bound value is written back. The amount texts above and below the slider come
 * from one formatter function, so they are cut and grouped alike.
 */
#include "CardFeatures/LimitManagement/CardLimitSlider.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrencyText.h"
#include "foundation/Decimal.h"
#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"
#include "ui/Views.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hvk {

// Formats as currency but with a blank symbol, since the callers show the currency code
// separately. The formatter can leave the space that parted symbol and number, hence the trimming
// at the end.
std::string cardLimitValueText(const Decimal& number, const std::string& currency) {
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

std::optional<Decimal> cardLimitSliderValue(double position, const Decimal& lowerBound,
                                            const Decimal& upperBound, const Decimal& step) {
    // A step of zero would end in a division by zero below, and std::clamp needs a lower end that
    // is not above its upper end.
    if (!std::isfinite(position) || !(step > 0) || !(lowerBound < upperBound))
        return std::nullopt;
    try {
        // Only the count of steps comes from the thumb; the limit itself is reckoned in decimals.
        const Decimal lastStep = ((upperBound - lowerBound) / step).rounded(0, RoundingMode::down);
        const double lowest = lowerBound.doubleValue();
        const double moved = std::clamp(position, lowest, upperBound.doubleValue());
        // The thumb may rest between two steps, so the nearest one wins: from 100 with step 100, a
        // position of 260 gives 1.6 and so 2 steps, a limit of 300.
        const double steps = std::round((moved - lowest) / step.doubleValue());
        if (!std::isfinite(steps))
            return std::nullopt;
        // Rounding can go one step too far when the range is no whole number of steps. From 100 to
        // 1050 with step 100, the far end gives 9.5, rounded to 10; lastStep is 9, so the limit is
        // 1000 and not 1100.
        const Decimal chosen = std::clamp(Decimal::fromDouble(steps), Decimal(0), lastStep);
        return lowerBound + chosen * step;
    } catch (const std::overflow_error&) {
        // Amounts too large for the decimal arithmetic choose nothing, and the slider's setter
        // then leaves the bound value as it was.
        return std::nullopt;
    }
}

AnyView CardLimitSlider::body() const {
    // Equal bounds (or bounds the wrong way round) leave nothing to choose: the slider shows one
    // step below the upper bound and cannot be moved.
    const bool fixed = !(minValue < maxValue);
    // With both bounds at 500 and a step of 100 the slider spans 400 to 500, so its range is not
    // empty.
    const Decimal lowerBound = fixed ? maxValue - step : minValue;
    const auto secondary = ColorAssets::typographyTextSecondary();

    auto valueLine = HStack({.alignment = VAlign::center},
                            {
                                Text(cardLimitValueText(currentValue.get(), currency)),
                                Spacer(),
                                Text(currency),
                            })
                         .foregroundColor(ColorAssets::typographyText())
                         .font(Font::system(TextStyle::title, Font::Weight::regular));

    // The page moves a thumb; what it chooses is turned into a whole step in decimals.
    const Binding<Decimal> value = currentValue;
    // Local copies for the setter below: it must not depend on this view value, which may be gone
    // by the time the thumb moves.
    const Decimal upperBound = maxValue;
    const Decimal stepValue = step;
    const Binding<double> thumb([value] { return value.get().doubleValue(); },
                                [value, lowerBound, upperBound, stepValue](double position) {
                                    // Thumb moves that stay within the same step write nothing, so
                                    // the owner of the binding is not told of a change that is
                                    // none.
                                    if (auto chosen =
                                            cardLimitSliderValue(position, lowerBound, upperBound, stepValue);
                                        chosen && *chosen != value.get())
                                        value.set(*chosen);
                                });
    auto slider =
        Slider(thumb, lowerBound.doubleValue(), maxValue.doubleValue(), {.step = step.doubleValue()})
            .tint(Color::accentColor)
            .disabled(fixed);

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
