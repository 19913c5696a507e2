#pragma once
// `CardBlockingActionView`: the screen that blocks or unblocks a card, over its view model: the
// failure banner, the explanation with the chosen reason's fee, the reason picker and the button.
#include "CardFeatures/Blocking/CardBlockingActionViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct CardBlockingActionView {
    std::shared_ptr<CardBlockingActionViewModel> viewModel;

    bool operator==(const CardBlockingActionView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
