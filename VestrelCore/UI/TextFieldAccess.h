#pragma once
// Access to the text field behind a view, as the native field behind a declarative one: the
// first field element it makes, and a focus binding that joins those the field already has.
#include "ui/Element.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace hvk {

/// The first text or secure field of `element` and its descendants; null when there is none.
Element* firstTextFieldElement(Element& element);

/// Where a modifier keeps the field's focus handler, to end editing from outside the field.
using FocusHandlerSlot = std::shared_ptr<std::function<void(bool)>>;

/// Keeps `isFocused` equal to the focus of the view's field, next to the bindings the field
/// already has (each one hears every change). A field without a focus binding of its own takes
/// its focus from `isFocused`. When `slot` is given it receives the field's joined focus
/// handler: calling it with false ends editing as if the field had lost the focus.
AnyView alsoFocused(const AnyView& view, Binding<bool> isFocused, FocusHandlerSlot slot = nullptr);

/// The field without a border or background of its own (the platform's plain style).
AnyView plainTextFieldStyle(const AnyView& view);

/// The reader's name for the view's field itself, not for what the view wraps around it.
AnyView textFieldAccessibilityLabel(const AnyView& view, std::string label);

} // namespace hvk
