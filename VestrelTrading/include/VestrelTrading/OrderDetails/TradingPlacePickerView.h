#pragma once
// `TradingPlacePicker`: the pushed screen on which the customer chooses the trading place of the
// order: a search bar and one `TradingPlaceItem` per place found, the chosen one checked. A tap
// writes the place into the binding and the screen stays open.
#include "VestrelTrading/OrderDetails/TradingPlacePickerViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

struct TradingPlacePicker {
    /// Called once, when the picker first shows; the list does not follow later changes.
    StateObjectFactory<TradingPlacePickerViewModel> viewModel;
    Binding<std::optional<TradingPlace>> selectedTradingPlace;

    AnyView body(ViewContext& cx) const;
};

struct TradingPlaceItem {
    std::shared_ptr<TradingPlaceItemViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
