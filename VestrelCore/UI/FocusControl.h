#pragma once
// Runs an action on any tap on a view, while the view's own buttons, fields and gestures still
// receive the same tap (forms use it to leave a field when the user taps elsewhere).
#include "ui/View.h"

#include <functional>

namespace hvk {

struct FocusControl {
    std::function<void()> action;
    /// The tap is watched only while this holds.
    bool when = true;

    AnyView body(AnyView content) const;
};

AnyView focusControl(const AnyView& view, std::function<void()> action, bool when = true);

} // namespace hvk
