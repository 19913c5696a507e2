#pragma once
// The clear control after a field: while the field has the focus (or always, when asked) a
// cross that empties the text; it is fully transparent while the text is empty.
#include "ui/View.h"

#include <string>

namespace hvk {

struct TextFieldClearButton {
    Binding<std::string> text;
    // Its own focus state follows the content's focus (kept per identity).
    /// 13 points above the cross, to line it up with a field under a floating label.
    bool addTopPadding = false;
    bool alwaysVisible = false;

    AnyView body(AnyView content, ViewContext& cx) const;
};

/// The clear control after `view`'s field; each field gets its own focus state.
AnyView textFieldClearButton(const AnyView& view, Binding<std::string> text, bool addTopPadding = false,
                             bool alwaysVisible = false);

} // namespace hvk
