/*
 * Attaches tap, long press and drag handling to views by wrapping each of their elements in a
 * gesture area. Settings go on the area as text attributes, callbacks into its handlers. A further
 * gesture applied directly on top reuses the area, and its handler captures the previous one and
 * calls it after its own action, so both run. Where the view is disabled, no area is made.
 */
#include "Internal.h"
#include "ui/Gestures.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hvk {

namespace {

/// Beyond every layout stage: padding, frames and decorations that come after a gesture wrap
/// its area in a box of their own instead of landing on the area.
constexpr int gestureStage = 4;

/// The element that carries the gestures of `e`: a gesture area around it, made on first use.
Element& areaOf(Element& e) {
    if (e.kind == ElementKind::gestureArea)
        return e;
    Element area;
    area.kind = ElementKind::gestureArea;
    // The id has to be read before e is moved into the area. An element "row" gets the area
    // "row~g".
    area.id = e.id + "~g";
    area.layoutStage = gestureStage;
    area.children.push_back(std::move(e));
    // The area takes the element's place in the fragment, so the caller's reference now names the
    // wrapper.
    e = std::move(area);
    return e;
}

void addToList(Element& area, const char* key, const std::string& item) {
    auto* existing = area.attribute(key);
    // Items are separated by spaces: adding 1 and then 2 leaves "1 2".
    area.setAttribute(key, existing ? *existing + " " + item : item);
}

/// A modifier that adds gestures to each element of the content, unless the content is
/// disabled where the modifier stands.
AnyView withGestures(const AnyView& view, std::function<void(Element& area)> add) {
    return detail::transformFragment(view, [add](std::span<Element> fragment, const detail::Scope& scope) {
        if (!scope.env.get<IsEnabledKey>())
            return;
        for (auto& e : fragment)
            add(areaOf(e));
    });
}

void addTap(Element& area, const TapGesture& gesture, bool simultaneous) {
    // Counts outside 1 to 9 are pulled into range, so 0 becomes 1; the handler compares against
    // the clamped count.
    int count = std::clamp(gesture.count, 1, 9);
    addToList(area, simultaneous ? "tapWith" : "tap", std::to_string(count));
    auto& h = area.on();
    // Handlers for different counts form one chain: each acts only on its own count but passes the
    // tap on regardless. With 1 and 2 attached, a report with tapped == 2 runs only the action for
    // 2.
    h.tapAt = [earlier = h.tapAt, count, action = gesture.action](Point location, int tapped) {
        if (tapped == count && action)
            action(location);
        if (earlier)
            earlier(location, tapped);
    };
}

void addLongPress(Element& area, const LongPressGesture& gesture, std::function<void(bool)> pressingChanged) {
    // The finite test is needed because clamp would let NaN through. The attribute is in
    // milliseconds, so 0.5 becomes "500".
    double seconds = std::isfinite(gesture.minimumDuration) ? std::clamp(gesture.minimumDuration, 0.0, 60.0) : 0.5;
    area.setAttribute("longPress", std::to_string(static_cast<long>(std::lround(seconds * 1000))));
    auto& h = area.on();
    h.longPress = [earlier = h.longPress, action = gesture.action] {
        if (action)
            action();
        if (earlier)
            earlier();
    };
    // This is empty when the call came through gesture(), and then neither the attribute nor the
    // handler is set.
    if (pressingChanged) {
        area.setAttribute("pressing", "true");
        h.pressing = [earlier = h.pressing, pressingChanged](bool pressing) {
            pressingChanged(pressing);
            if (earlier)
                earlier(pressing);
        };
    }
}

/// How far a released drag would still travel, as a list slowing down at its usual rate would.
constexpr double predictionSeconds = 0.25;

void addDrag(Element& area, const DragGesture& gesture) {
    double distance = std::isfinite(gesture.minimumDistance) ? std::clamp(gesture.minimumDistance, 0.0, 1000.0) : 10;
    // Drags on one area share the smallest distance: 10 followed by 4 leaves "4".
    if (auto* earlier = area.attribute("drag"))
        distance = std::min(distance, std::strtod(earlier->c_str(), nullptr));
    char text[32];
    std::snprintf(text, sizeof text, "%g", distance);
    area.setAttribute("drag", text);
    auto& h = area.on();
    h.drag = [earlier = h.drag, changed = gesture.changed, ended = gesture.ended](const DragReport& report) {
        DragGesture::Value value;
        value.location = report.location;
        value.startLocation = report.start;
        // At x = 100 with a velocity of 200, the predicted x is 100 + 200 * 0.25 = 150.
        value.predictedEndLocation = {report.location.x + report.velocity.x * predictionSeconds,
                                      report.location.y + report.velocity.y * predictionSeconds};
        const auto& action = report.ended ? ended : changed;
        if (action)
            action(value);
        if (earlier)
            earlier(report);
    };
}

} // namespace

AnyView AnyView::onTapGesture(std::function<void()> action) const {
    // The wrapping lambda is never empty, even when action is, so the test has to be inside it.
    return gesture(TapGesture(1).onEnded([action](Point) {
        if (action)
            action();
    }));
}
AnyView AnyView::onTapGesture(int count, std::function<void(Point)> action) const {
    return gesture(TapGesture(count).onEnded(std::move(action)));
}
AnyView AnyView::onLongPressGesture(double minimumDuration, std::function<void()> perform,
                                    std::function<void(bool)> onPressingChanged) const {
    auto gesture = LongPressGesture(minimumDuration).onEnded(std::move(perform));
    // Calls addLongPress directly, because the gesture overload passes no pressing callback.
    return withGestures(*this, [gesture, onPressingChanged](Element& area) {
        addLongPress(area, gesture, onPressingChanged);
    });
}
AnyView AnyView::gesture(const TapGesture& gesture) const {
    return withGestures(*this, [gesture](Element& area) { addTap(area, gesture, false); });
}
AnyView AnyView::simultaneousGesture(const TapGesture& gesture) const {
    return withGestures(*this, [gesture](Element& area) { addTap(area, gesture, true); });
}
AnyView AnyView::gesture(const LongPressGesture& gesture) const {
    return withGestures(*this, [gesture](Element& area) { addLongPress(area, gesture, nullptr); });
}
AnyView AnyView::gesture(const DragGesture& gesture) const {
    return withGestures(*this, [gesture](Element& area) { addDrag(area, gesture); });
}

} // namespace hvk
