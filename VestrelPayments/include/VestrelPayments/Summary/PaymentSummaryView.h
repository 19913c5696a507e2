#pragma once
// The screen that closes the entry of a payment: the headline of what went through, what was
// ordered, the e-bill offer with its outcome, and three ways on: close, a new payment, or scanning
// a bill, each of which ends the summary with the screen it covers. Shown for
// "//payments/paymentSuccess"; needs `NavigationModel` in its environment.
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
