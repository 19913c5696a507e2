#pragma once
// `PaymentItem`: the row of every payment list. A tap presents the payment's detail full screen;
// when that level closes, the row that opened it asks its list to refresh, once.
#include "VestrelPayments/Lists/PaymentItemViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct PaymentItem {
    std::function<void()> updatePaymentsListView;
    std::shared_ptr<const PaymentItemViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
