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

    /// Rows that show the same payment alike are the same row, so that a long list rebuilds only
    /// the rows that changed. The refresh is not compared: a list gives each of its rows one that
    /// calls the list's latest.
    friend bool operator==(const PaymentItem& a, const PaymentItem& b);
};

} // namespace hvk
