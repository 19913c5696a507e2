#pragma once
// `TransactionsListView`: the transactions of one account. Booked transactions get a search field,
// the filter entry with its pills, the month groups or, while searching, the month sections of the
// hits, and a loading row at the end that asks for the next page; pending ones get the month
// groups only, or one centred text when there are none. A failed load without connection shows
// the connection error screen with a retry; the transaction of a push message opens full screen
// once the model has found it.
#include "VestrelAccounts/Transactions/TransactionListRow.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct TransactionsListView {
    /// Makes the model once, when the screen first enters the view hierarchy.
    StateObjectFactory<TransactionsListViewModel> makeViewModel;

    explicit TransactionsListView(std::function<std::shared_ptr<TransactionsListViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}

    bool operator==(const TransactionsListView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
