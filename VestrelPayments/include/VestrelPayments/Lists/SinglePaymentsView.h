#pragma once
// `SinglePaymentsView`: the pending or the cancelled payments of the contract, by month of
// execution, with the search and the total of the pending ones and a banner after a deletion.
#include "VestrelPayments/Lists/SinglePaymentsModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct SinglePaymentsView {
    PaymentStateType paymentStateType = PaymentStateType::pending;
    std::shared_ptr<SinglePaymentsModel::DeletePaymentProvider> deletePaymentProvider;
    /// Tests hand in their own; none makes the screen's model from the two values above.
    std::function<std::shared_ptr<SinglePaymentsModel>()> makeModel = nullptr;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
