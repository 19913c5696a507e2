#pragma once
// The screen that changes the daily and the monthly limit of a card together, each slider bound
// by the other's value.
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class ChangeMultipleCardLimitsViewModel;

struct ChangeMultipleCardLimitsView {
    std::shared_ptr<ChangeMultipleCardLimitsViewModel> viewModel;
    Binding<bool> isPresented;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
