#pragma once
// A screen for measuring updates: a text field above a long list whose rows count their taps.
// A keystroke changes the screen's text, a tap changes one row; the rest stays as it was.
#include "ui/View.h"

#include <cstddef>

namespace hvk {

struct UpdateBenchScreen {
    std::size_t rowCount = 500;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
