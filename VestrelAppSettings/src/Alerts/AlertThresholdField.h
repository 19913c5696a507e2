#pragma once
// The threshold input of an amount alert: an amount field with the currency's fraction digits
// that keeps a text it cannot read as an amount as typed and says why, as every number field.
// At most 13 digits before the decimal separator, so the back-end's number keeps every digit.
#include "VestrelCore/Extensions/NumberReading.h"
#include "foundation/Decimal.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

inline constexpr int alertThresholdIntegerDigits = 13;

struct AlertThresholdField {
    /// Written on every edit: the amount read, none for an empty or unread text; read only when
    /// the field is made.
    Binding<std::optional<Decimal>> amount;
    int decimalPlaces = 2;
    std::string accessibilityLabel;
    std::function<void(bool)> onEditingChanged = nullptr;
    /// Told why the text reads as no amount, and none once it reads as one.
    std::function<void(std::optional<NumberProblem>)> onProblem = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
