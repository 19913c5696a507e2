#pragma once
// `AccountCategoryPickerView`: the list of categories with the chosen one marked, reloaded each
// time the screen appears; `AccountCategoryPickerItem` is one row, a button that picks its
// category. The screen owns its view model, made on first display by the opener's factory.
#include "VestrelAccounts/Details/AccountCategoryPickerViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

/// Hands the picker's view model to its rows.
struct AccountCategoryPickerViewModelKey {
    using Value = std::shared_ptr<AccountCategoryPickerViewModel>;
    static Value defaultValue() { return nullptr; }
};

struct AccountCategoryPickerView {
    StateObjectFactory<AccountCategoryPickerViewModel> makeViewModel;

    explicit AccountCategoryPickerView(
        std::function<std::shared_ptr<AccountCategoryPickerViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}

    bool operator==(const AccountCategoryPickerView&) const = default;
    AnyView body(ViewContext& cx) const;
};

struct AccountCategoryPickerItem {
    AccountCategory category;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
