#pragma once
// `CardsListView`: the customer's cards, usable ones first and blocked ones after them, with a
// link to the deactivated cards at the end; in the deactivated-cards mode the inactive cards,
// blocked ones first. A failed load shows the offline page or the cards error with a retry.
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

class CardsListViewModel;

struct CardsListView {
    /// Made once, when the screen is first shown.
    std::function<std::shared_ptr<CardsListViewModel>()> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
