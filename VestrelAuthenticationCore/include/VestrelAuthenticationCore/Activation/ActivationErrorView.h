#pragma once
// The general error screen of an activation: the same texts for every error, a way back and the
// hotline. What the two buttons do is the presenter's.
#include "VestrelAuthenticationCore/ActivationError.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct ActivationErrorView {
    std::function<void()> upperButtonAction;
    std::function<void()> lowerButtonAction;

    AnyView body() const;
};

} // namespace hvk
