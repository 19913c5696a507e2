#pragma once
// `TransactionDetailsView`: the details of one transaction as a list of label and value rows,
// titled like the app's other detail screens. It owns its view model, made on first display.
#include "VestrelAccounts/Transactions/TransactionDetailsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

struct TransactionDetailsView {
    std::function<std::shared_ptr<TransactionDetailsViewModel>()> makeViewModel;

    explicit TransactionDetailsView(
        std::function<std::shared_ptr<TransactionDetailsViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}
    /// The details of `transaction`, its model made when the screen is first shown.
    explicit TransactionDetailsView(const Transaction& transaction);

    AnyView body(ViewContext& cx) const;
};

/// One row: the label over its value, read as one element.
struct TransactionDetailItemView {
    TransactionDetailItem item;

    AnyView body() const;
};

} // namespace hvk
