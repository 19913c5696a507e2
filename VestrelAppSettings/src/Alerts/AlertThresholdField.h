#pragma once
// The threshold input of an amount alert: an amount field with the currency's fraction digits
// that refuses any edit that is not an amount and says why, instead of dropping it silently.
// At most 13 digits before the decimal separator, so the back-end's number keeps every digit.
#include "foundation/Decimal.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class AmountFormatter;

enum class AlertThresholdProblem { digitsOnly, tooLong };

inline constexpr std::size_t alertThresholdIntegerDigits = 13;

/// Why `text` cannot be a threshold for `formatter`'s separators; none when it can.
std::optional<AlertThresholdProblem> alertThresholdProblem(std::string_view text,
                                                           const AmountFormatter& formatter);

struct AlertThresholdField {
    /// Written on every accepted edit; read only when the field is made.
    Binding<std::optional<Decimal>> amount;
    int decimalPlaces = 2;
    std::string accessibilityLabel;
    std::function<void(bool)> onEditingChanged = nullptr;
    /// Told of every edit: the problem of a refused one, none for an accepted one.
    std::function<void(std::optional<AlertThresholdProblem>)> onProblem = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
