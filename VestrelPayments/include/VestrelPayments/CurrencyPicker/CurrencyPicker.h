#pragma once
// `CurrencyPicker`: the searchable list of the payment's currencies with the wizard's currency
// marked. The screen owns its view model, made on first display from the opener's factory.
#include "VestrelPayments/CurrencyPicker/CurrencyPickerViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk {

struct CurrencyPicker {
    StateObjectFactory<CurrencyPickerViewModel> viewModel;

    explicit CurrencyPicker(std::function<std::shared_ptr<CurrencyPickerViewModel>()> makeViewModel)
        : viewModel(std::move(makeViewModel)) {}

    bool operator==(const CurrencyPicker&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
