#pragma once
// `ContactlessToggleView`: the contactless row of the card settings: the switch (a spinner while
// a change is sent, a retry button after it failed), the back-end's error banner above it, and an
// alert confirming a change.
#include "CardFeatures/Contactless/ContactlessToggleViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct ContactlessToggleView {
    /// Makes the row's view model once for the row's identity.
    std::function<std::shared_ptr<ContactlessToggleViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
