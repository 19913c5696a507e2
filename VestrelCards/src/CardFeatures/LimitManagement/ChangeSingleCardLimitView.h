#pragma once
// The screen that changes one limit of a card, with an optional temporary limit for a period and
// a link that raises the reachable maximum.
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace hvk {

class ChangeSingleCardLimitViewModel;

struct ChangeSingleCardLimitView {
    std::shared_ptr<ChangeSingleCardLimitViewModel> viewModel;
    Binding<bool> isPresented;
    /// Links to it raise the maximum instead of opening anything.
    std::string urlStringForMaxLimitIncrease;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
