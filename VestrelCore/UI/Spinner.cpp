#include "VestrelCore/UI/Spinner.h"

#include "VestrelCore/UI/MainQueueScheduler.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <cstdio>
#include <map>
#include <string>

namespace hvk {

namespace {

std::string spinnerNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const char* spinnerFlag(bool value) {
    return value ? "true" : "false";
}

} // namespace

AnyView Spinner::body(ViewContext& cx) const {
    auto isRotationAnimating = cx.state<bool>(false);
    auto isLineLengthAnimating = cx.state<bool>(false);
    auto scheduler = cx.environment<MainQueueSchedulerKey>();
    const bool rotating = isRotationAnimating.get();
    const bool swinging = isLineLengthAnimating.get();
    // The arc stays centred on one point of the outline: 10 % of it at rest, 80 % at the far swing.
    std::map<std::string, std::string> drawing{
        {"line-width", spinnerNumber(lineWidth)},
        {"background-line-width", spinnerNumber(0.95 * lineWidth)},
        {"trim-from", swinging ? "0.1" : "0.45"},
        {"trim-to", swinging ? "0.9" : "0.55"},
        {"rotation", rotating ? "540" : "180"},
        {"rotating", spinnerFlag(rotating)},
        {"swinging", spinnerFlag(swinging)},
    };
    return NativeView("spinner", std::move(drawing))
        .onAppear([isRotationAnimating, isLineLengthAnimating, scheduler] {
            scheduler->schedule([isRotationAnimating, isLineLengthAnimating] {
                isRotationAnimating.set(true);
                isLineLengthAnimating.set(true);
            });
        })
        .accessibilityIdentifier("spinner");
}

AnyView ActivityIndicator::body(ViewContext& cx) const {
    // Made once with the style of its creation; updates only start and stop it.
    const auto createdStyle = cx.state<ActivityIndicatorStyle>(style).get();
    return NativeView("activity-indicator",
                      {{"style", createdStyle == ActivityIndicatorStyle::large ? "large" : "medium"},
                       {"animating", spinnerFlag(isAnimating.get())}})
        .accessibilityIdentifier("activity_indicator");
}

AnyView IconLoadingAnimation::body(ViewContext& cx) const {
    auto pulse = cx.state<bool>(false);
    // The fade between the two opacities runs for as long as the placeholder is on screen.
    return Circle()
        .fill(Color::accentColor)
        .opacity(pulse.get() ? 0.2 : 0.4)
        .animation(Animation::easeInOut(1).repeatForever(true))
        .onAppear([pulse] { pulse.set(!pulse.get()); })
        .accessibilityIdentifier("icon_loading_animation");
}

} // namespace hvk
