#pragma once
// The slide-to-confirm bar of the signing screens: a coloured bar with its caption and a square
// thumb with an arrow; `action` runs once the thumb is released at 95 percent of the bar.
#include "ui/View.h"

#include <functional>

namespace hvk {

struct ConfirmSliderView {
    explicit ConfirmSliderView(std::function<void()> action)
        : action(std::move(action)) {}

    std::function<void()> action;

    static constexpr float threshold = 95;
    static constexpr double height = 52;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
