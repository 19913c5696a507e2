#pragma once
// Where a screen stands: at the root of a tab or inside a presentation (`ModalContext`), first
// on its navigation stack or pushed onto it (`DrillDownContext`).
#include "ui/View.h"

namespace hvk {

enum class ModalContext { root, modal };
enum class DrillDownContext { start, details };

/// A view that no ancestor placed counts as presented.
struct ModalContextKey {
    using Value = ModalContext;
    static Value defaultValue() { return ModalContext::modal; }
};
struct DrillDownContextKey {
    using Value = DrillDownContext;
    static Value defaultValue() { return DrillDownContext::start; }
};

inline AnyView modalContext(const AnyView& view, ModalContext context) {
    return view.environment<ModalContextKey>(context);
}
inline AnyView drillDownContext(const AnyView& view, DrillDownContext context) {
    return view.environment<DrillDownContextKey>(context);
}

} // namespace hvk
