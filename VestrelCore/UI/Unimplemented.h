#pragma once
// Marks a piece of a screen as not working yet: it keeps its place in the layout, cannot be used
// and is drawn faint, grey and slightly blurred. A development aid.
#include "ui/View.h"

namespace hvk {

struct Unimplemented {
    AnyView body(const AnyView& content) const;
};

} // namespace hvk
