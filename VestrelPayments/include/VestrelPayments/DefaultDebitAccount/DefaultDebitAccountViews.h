#pragma once
// The default debit account settings: `DefaultDebitAccountMenuItem`, the settings menu's row
// that the payments module answers "//payments/default-debit-account" with;
// `DefaultDebitAccountOptionsView`, the page it opens with one row per payment kind; and
// `DefaultDebitAccountView`, the page of one kind with the failure banner and the account picker.
#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk {

struct DefaultDebitAccountMenuItem {
    // `showDefaultDebitAccountOptions` (view state, starts false): the options page is pushed.
    AnyView body(ViewContext& cx) const;
};

struct DefaultDebitAccountOptionsView {
    // `showDomesticOrInternationalLink`, `showAccountTransferLink` (view state, start false).
    AnyView body(ViewContext& cx) const;
};

struct DefaultDebitAccountView {
    StateObjectFactory<DefaultDebitAccountViewModel> viewModel;

    explicit DefaultDebitAccountView(
        std::function<std::shared_ptr<DefaultDebitAccountViewModel>()> makeViewModel)
        : viewModel(std::move(makeViewModel)) {}

    bool operator==(const DefaultDebitAccountView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
