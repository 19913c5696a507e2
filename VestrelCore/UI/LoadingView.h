#pragma once
// The full-screen loading indicator, on a solid or a blurred background.
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

enum class LoadingViewScheme { solid, blur };

struct LoadingView {
    LoadingViewScheme scheme = LoadingViewScheme::solid;
    /// None: no label.
    std::function<std::string()> label;
    /// Seconds before the indicator appears.
    double animationInsertionDelay = 0;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
