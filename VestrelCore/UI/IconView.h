#pragma once
// `IconView`: any content framed as a square icon of `size` points, optionally on a light grey
// circle (`size` - 4 across, touching the bottom edge, 4 points below the top).
#include "ui/View.h"

#include <optional>

namespace hvk {

struct IconView {
    AnyView view;
    /// Edge length of the square, in points.
    double size;
    /// True draws the grey circle; false and absent draw nothing.
    std::optional<bool> background;

    AnyView body() const;
};

} // namespace hvk
