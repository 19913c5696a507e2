#pragma once
// `CardOrderPinView`: the screen that orders a PIN letter: the failure banner, what the order
// means, its fee and delivery time, and the order button.
#include "CardFeatures/PinOrder/CardOrderPinViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct CardOrderPinView {
    std::shared_ptr<CardOrderPinViewModel> viewModel;

    bool operator==(const CardOrderPinView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
