#pragma once
// A thumb that the user drags to the right inside a bar; the bar confirms when the released thumb
// has reached `threshold` percent of the bar's width. `percentage` follows the thumb while it is
// dragged. The control assumes a thumb 45 points wide, whatever `content` builds.
//
//     SlideToUnlock(Binding<bool>::constant(false), percentage, 0, 95, 0.3, thumb,
//                   [model] { model->sign(); })
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct SlideToUnlock {
    SlideToUnlock(Binding<bool> disabled, Binding<float> percentage, float minPercentage, float threshold,
                  double duration, std::function<AnyView()> content,
                  std::function<void()> completion = nullptr);

    /// While true the whole control ignores input.
    Binding<bool> disabled;
    /// Written by the control, in percent of the bar's width.
    Binding<float> percentage;
    /// Written into `percentage` each time the control comes on screen.
    float minPercentage;
    float threshold;
    /// Carried for the caller; the way back is always 0.4 seconds.
    double duration;
    std::function<AnyView()> content;
    /// Runs after a release at or beyond the threshold; the thumb then stays where it is.
    std::function<void()> completion;
    /// Inset of the thumb from the bar's ends.
    double padding;

    static constexpr double thumbWidth = 45;
    static constexpr double returnDuration = 0.4;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
