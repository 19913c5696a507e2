#pragma once
// `TransactionsFilterView`: the filter screen over the list's filter model: the date window, the
// amount window and the booking direction, with a show button and a reset button. Every way out
// applies the filter, except an inverted amount window, which is dropped on the way out.
#include "VestrelAccounts/Transactions/TransactionsFilterViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct TransactionsFilterView {
    /// The filter being edited; owned by the list model.
    std::shared_ptr<TransactionsFilterViewModel> viewModel;
    /// True while the screen is shown; false closes it.
    Binding<bool> filterViewActive;

    TransactionsFilterView(std::shared_ptr<TransactionsFilterViewModel> viewModel, Binding<bool> filterViewActive);

    /// Closes the screen and asks the list to search again with the filter.
    void showTransactions() const;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
