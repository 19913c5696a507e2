#pragma once
// A Done button above the keyboard while the field has the focus; it ends editing, so the
// keyboard closes.
#include "ui/View.h"

namespace hvk {

struct KeyboardDoneButtonViewModifier {
    // Its own focus state `isFocused` follows the content's focus (kept per identity).
    AnyView body(AnyView content, ViewContext& cx) const;
};

AnyView keyboardDoneButton(const AnyView& view);

} // namespace hvk
