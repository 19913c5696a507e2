#pragma once
// `AmountField`: the amount row of the payment wizard: the amount text field (the amount as
// plain text when the form is read-only), a divider and the currency choice the creator gives.
// The `AmountFormatter` comes from the environment.
#include "ui/View.h"

namespace hvk {

struct AmountField {
    AnyView currencyPicker;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
