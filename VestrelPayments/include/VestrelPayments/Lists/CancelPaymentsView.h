#pragma once
// `CancelPaymentsView`: the cancellation of all payments of an order, with the affected payments,
// an acceptance switch and the cancel button; `CancelPaymentsConfirmationView`: what was cancelled.
#include "VestrelPayments/Models/Orders/CancellablePayments.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class CancelPaymentsViewModel;

struct CancelPaymentsView {
    std::shared_ptr<CancelPaymentsViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

struct CancelPaymentsConfirmationView {
    std::optional<CancellablePaymentsResponse> cancellablePayments;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
