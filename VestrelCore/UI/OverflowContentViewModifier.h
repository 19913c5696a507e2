#pragma once
// Content that scrolls only when it does not fit:
//
//     overflowContent(OrderSummary(model))
#include "ui/Geometry.h"
#include "ui/View.h"

namespace hvk {

/// The height content takes, in points; several reports add up.
struct ViewHeightKey {
    using Value = double;
    static Value defaultValue() { return 0; }
    static void reduce(Value& value, Value next) { value += next; }
};

/// Measures the content's own height against the space offered; while the content is taller
/// it sits in a vertical scroll view with indicators, otherwise it is shown as it is (equal
/// heights do not overflow).
struct OverflowContentViewModifier {
    AnyView body(const AnyView& content, ViewContext& cx) const;
};

AnyView overflowContent(const AnyView& content);

} // namespace hvk
