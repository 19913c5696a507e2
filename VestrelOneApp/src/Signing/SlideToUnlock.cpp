/*
 * Provides a bar with a thumb that the user drags to its end to confirm something. The geometry
 * reader supplies the width from which the thumb's travel and the percentages are computed. While
 * the finger moves, the drag updates the thumb state and the bound percentage; on release the
 * distance is compared with the threshold, and a task on the main queue either calls the
 * completion or sends the thumb back.
 */
#include "VestrelOneApp/Signing/SlideToUnlock.h"

#include "VestrelCore/UI/MainQueueScheduler.h"
#include "ui/Drawing.h"
#include "ui/Geometry.h"
#include "ui/Gestures.h"
#include "ui/Views.h"

#include <algorithm>
#include <cmath>

namespace hvk {

SlideToUnlock::SlideToUnlock(Binding<bool> disabled, Binding<float> percentage, float minPercentage,
                             float threshold, double duration, std::function<AnyView()> content,
                             std::function<void()> completion)
    : disabled(std::move(disabled))
    , percentage(std::move(percentage))
    , minPercentage(minPercentage)
    , threshold(threshold)
    , duration(duration)
    , content(std::move(content))
    , completion(std::move(completion))
    , padding(5) {}

namespace {

// State that survives between renders: where the thumb stands and whether its last move was the
// way back.
struct Thumb {
    double offset = 0;
    /// Set on a release short of the threshold, so that only the way back is animated.
    bool returning = false;
    friend bool operator==(const Thumb&, const Thumb&) = default;
};

} // namespace

// Members are copied into locals so that the nested lambdas capture values rather than this;
// gestures and scheduled tasks can run after this view value is gone.
AnyView SlideToUnlock::body(ViewContext& cx) const {
    auto thumb = cx.state<Thumb>(Thumb{});
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    auto percentage = this->percentage;
    const float minimum = minPercentage;
    const float threshold = this->threshold;
    const double inset = padding;
    auto completion = this->completion;
    auto content = this->content;

    auto control = GeometryReader([=](const GeometryProxy& proxy) {
        const double width = proxy.size.width;
        // The way left for the thumb after its own width and an inset on both sides. A bar 300
        // wide with a thumb of 50 and insets of 5 leaves 240. The floor of 0 is needed because
        // std::clamp requires a lower bound no greater than the upper one.
        const double travel = std::max(0.0, width - thumbWidth - 2 * inset);
        // Until the page has measured the bar there is nothing to slide along.
        const bool measured = width > 0;
        auto drag = DragGesture(0)
                        .onChanged([=](const DragGesture::Value& value) {
                            if (!measured)
                                return;
                            // Dragging back past the start or beyond the end leaves the thumb at
                            // the nearest limit.
                            const double offset = std::clamp(value.translation().x, 0.0, travel);
                            thumb.set(Thumb{offset, false});
                            // Published as the offset's share of the full width: an offset of 120
                            // on a bar 300 wide gives 40.
                            percentage.set(static_cast<float>(offset * 100 / width));
                        })
                        .onEnded([=](const DragGesture::Value&) {
                            if (!measured)
                                return;
                            // Measures to the thumb's far edge and adds both insets, so the end of
                            // the travel gives 100 whatever the thumb's width: with the numbers
                            // above, (5 + 240 + 50 + 5) * 100 / 300. At rest the same bar already
                            // gives 20, which a threshold has to exceed.
                            const float reached = static_cast<float>(
                                (inset + thumb->offset + thumbWidth + inset) * 100 / width);
                            // Decided now, from the position at release, and carried into the task
                            // as a value; later state changes cannot alter it.
                            const bool confirmed = threshold <= reached;
                            // The outcome follows the gesture's own update, on the main queue.
                            scheduler->schedule([=] {
                                // A confirmed thumb stays where it was let go. Moving it back is
                                // left to the short release below.
                                if (confirmed) {
                                    if (completion)
                                        completion();
                                    return;
                                }
                                // Offset and flag are set together, so the render that moves the
                                // thumb to 0 also carries the animation.
                                thumb.set(Thumb{0, true});
                                percentage.set(0);
                            });
                        });
        // The content function may be unset; the thumb is then an empty view.
        AnyView knob = content ? content() : AnyView();
        if (thumb->returning)
            knob = knob.animation(Animation::easeOut(returnDuration));
        return VStack({.alignment = HAlign::center},
                      {
                          ZStack({.alignment = Alignment::leading},
                                 {
                                     knob.offset(thumb->offset, 0)
                                         .gesture(drag)
                                         .accessibilityIdentifier("slide_to_unlock_thumb")
                                         .padding(Edges::leading, inset),
                                 })
                              // The thumb starts at the bar's leading edge.
                              .frame(FrameSpec{.maxWidth = INFINITY, .alignment = Alignment::leading}),
                      })
            .contentShape()
            .frame(FrameSpec{.width = width, .height = proxy.size.height, .alignment = Alignment::leading});
    });
    // The starting percentage is written when the control appears and not during body, which would
    // change state in the middle of a render.
    return control.disabled(disabled.get()).onAppear([percentage, minimum] { percentage.set(minimum); });
}

} // namespace hvk
