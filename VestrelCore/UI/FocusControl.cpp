/*
 * Attaches a one-tap gesture that is recognised alongside the view's own gestures, and does so
 * only when the condition holds.
 */
#include "VestrelCore/UI/FocusControl.h"

#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "ui/Gestures.h"
#include "ui/Views.h"

namespace hvk {

AnyView FocusControl::body(AnyView content) const {
    return if_(content, when, [action = action](AnyView view) {
        // An empty action is allowed: the tap then does nothing.
        return view.simultaneousGesture(TapGesture(1).onEnded([action](Point) {
            if (action)
                action();
        }));
    });
}

AnyView focusControl(const AnyView& view, std::function<void()> action, bool when) {
    return view.modifier(FocusControl{.action = std::move(action), .when = when});
}

} // namespace hvk
