#pragma once
// `ReplaceCardView`: the screen that orders a replacement card: the failure banner, the
// explanation with the chosen reason's fee, the reason and PIN pickers, the delivery address and
// the order button. It owns its view model, made when it first takes its place.
#include "CardFeatures/Replacement/ReplaceCardViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk {

struct ReplaceCardView {
    StateObjectFactory<ReplaceCardViewModel> makeViewModel;

    explicit ReplaceCardView(std::function<std::shared_ptr<ReplaceCardViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}

    bool operator==(const ReplaceCardView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
