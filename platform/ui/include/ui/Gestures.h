#pragma once
// Gestures with locations, for `AnyView::gesture` and `simultaneousGesture`:
//
//     thumb.gesture(DragGesture(0)
//                       .onChanged([offset](const DragGesture::Value& v) { offset.set(v.translation().x); })
//                       .onEnded([](const DragGesture::Value& v) { ... }));
//     row.onLongPressGesture(0.5, [model] { model->showMenu(); });
//
// Locations are in the view's own space (its top leading corner is 0, 0). The page recognises
// the gestures (the long-press timer runs there) and reports them by element identity.
#include "ui/GeometryTypes.h"

#include <functional>

namespace hvk {

struct TapGesture {
    explicit TapGesture(int count = 1)
        : count(count) {}
    TapGesture onEnded(std::function<void(Point location)> action) const {
        auto copy = *this;
        copy.action = std::move(action);
        return copy;
    }
    int count;
    std::function<void(Point location)> action;
};

struct LongPressGesture {
    explicit LongPressGesture(double minimumDuration = 0.5)
        : minimumDuration(minimumDuration) {}
    LongPressGesture onEnded(std::function<void()> perform) const {
        auto copy = *this;
        copy.action = std::move(perform);
        return copy;
    }
    double minimumDuration; // seconds
    std::function<void()> action;
};

struct DragGesture {
    struct Value {
        Point location, startLocation;
        Point predictedEndLocation; // from the page's last velocity: an estimate
        Point translation() const { return {location.x - startLocation.x, location.y - startLocation.y}; }
        Point predictedEndTranslation() const {
            return {predictedEndLocation.x - startLocation.x, predictedEndLocation.y - startLocation.y};
        }
    };
    explicit DragGesture(double minimumDistance = 10)
        : minimumDistance(minimumDistance) {}
    DragGesture onChanged(std::function<void(const Value&)> action) const {
        auto copy = *this;
        copy.changed = std::move(action);
        return copy;
    }
    DragGesture onEnded(std::function<void(const Value&)> action) const {
        auto copy = *this;
        copy.ended = std::move(action);
        return copy;
    }
    double minimumDistance; // points the pointer moves before the drag begins
    std::function<void(const Value&)> changed, ended;
};

} // namespace hvk
