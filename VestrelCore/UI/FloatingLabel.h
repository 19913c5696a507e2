#pragma once
// A label that sits where the text goes while the value is empty and floats above it, smaller
// and in the brand colour, once there is text.
#include "ui/View.h"

#include <string>

namespace hvk {

struct FloatingLabel {
    std::string label;
    Binding<std::string> value;
    /// Content aligned top-leading (multi-line content) and the label floats a little higher.
    bool verticalAxis = false;

    AnyView body(AnyView content) const;
};

/// The label over `view`'s field (also a secure field), floating while `value` has text.
AnyView floatingLabel(const AnyView& view, std::string label, Binding<std::string> value, bool verticalAxis = false);

} // namespace hvk
