#pragma once
// `SelectedTransactionFilterPillsView`: one pill per active filter criterion of the list model
// in the environment; a pill's cross clears its criterion. No container of its own: the list
// screen places the pills.
#include "ui/View.h"

namespace hvk {

struct SelectedTransactionFilterPillsView {
    /// Reads the `TransactionsListViewModel` of the environment.
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
