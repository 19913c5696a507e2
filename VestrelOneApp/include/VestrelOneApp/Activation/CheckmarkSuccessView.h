#pragma once
// The success check mark that a step shows for a moment after it succeeded.
#include "ui/Drawing.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

struct CheckmarkSuccessView {
    std::optional<Animation> animation;

    /// What the activation steps pass: ease-in-out over 0.3 seconds after 0.2 seconds.
    static Animation standardAnimation() {
        return Animation{.curve = Animation::Curve::easeInOut, .duration = 0.3, .delay = 0.2};
    }

    AnyView body() const;
};

} // namespace hvk
