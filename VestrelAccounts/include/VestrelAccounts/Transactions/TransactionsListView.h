#pragma once
// `TransactionsListView`: one account's transactions, a section per month with a row each. A
// booked row opens its details; the pushed transaction opens full screen once it is known. A
// failed load shows the connection error screen with a retry.
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct TransactionsListView {
    std::function<std::shared_ptr<TransactionsListViewModel>()> makeViewModel;

    explicit TransactionsListView(std::function<std::shared_ptr<TransactionsListViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}

    AnyView body(ViewContext& cx) const;
};

/// One transaction: its text, booking date and signed amount. Booked rows push the details.
struct TransactionListItem {
    Transaction transaction;
    TransactionsStatus transactionStatus = TransactionsStatus::PROCESSED;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
