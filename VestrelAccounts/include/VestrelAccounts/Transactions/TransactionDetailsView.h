#pragma once
// `TransactionDetailsView`: the details of one transaction as label and value rows, or, for a
// stock-exchange booking whose order was found, the trading feature's order details in their
// place. It owns its view model, made from the transaction when the screen is first shown.
#include "VestrelAccounts/Transactions/TransactionDetailsViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include "ui/StateObjectFactory.h"

namespace hvk {

class NavigationModel;

struct TransactionDetailsView {
    StateObjectFactory<TransactionDetailsViewModel> makeViewModel;

    explicit TransactionDetailsView(std::function<std::shared_ptr<TransactionDetailsViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}
    /// The details of `transaction`, its model made when the screen is first shown.
    explicit TransactionDetailsView(const Transaction& transaction);

    bool operator==(const TransactionDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;

    /// Clears the model's error and loads again (the retry of the network fallback).
    static void reload(TransactionDetailsViewModel& viewModel);
    /// Presents the instant-payment information as a sheet.
    static void showInformation(NavigationModel& navigationModel);
};

/// One row: the label over its value, read as one element.
struct TransactionDetailItemView {
    std::string label;
    std::string value;

    AnyView body() const;
};

/// The row that tells that the payment was an instant payment: its label, an information icon
/// that presents what an instant payment is, and a switch that is on and cannot be changed.
struct TransactionDetailInstantPaymentToggle {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
