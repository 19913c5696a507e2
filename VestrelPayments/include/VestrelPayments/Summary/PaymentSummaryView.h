#pragma once
// The screen that closes the entry of a payment: the headline of what went through, what was
// ordered, and the button that ends it. Shown for "//payments/paymentSuccess".
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class PaymentSummaryViewModel;

struct PaymentSummaryView {
    /// Called once, when the screen is first shown.
    std::function<std::shared_ptr<PaymentSummaryViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
