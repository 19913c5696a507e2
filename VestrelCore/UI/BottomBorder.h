#pragma once
// The underline of a form field: 1 point, 2 while selected, drawn only while the field is
// enabled. The overall height stays the same either way.
#include "ui/Style.h"
#include "ui/View.h"

namespace hvk {

struct BottomBorder {
    Color borderColor;
    bool selected = false;
    // Reads the environment's enabled flag.

    AnyView body(AnyView content, ViewContext& cx) const;
};

/// `View.bottomBorder(borderColor:selected:)`.
AnyView bottomBorder(const AnyView& view, Color borderColor, bool selected);

} // namespace hvk
