#pragma once
// Multi-line text input as a message field needs it:
//
//     keyboardAccessory(growingWithText(TextField(prompt, text, {.multiline = true})), {imageButton, ...})
//
// `growingWithText`: the field starts one line high and grows and shrinks with its text on the
// page (no minimum, no maximum). `keyboardAccessory`: the items sit in a toolbar above the
// keyboard, shown only while the field is being edited; tapping one keeps the field's focus.
#include "ui/View.h"

#include <vector>

namespace hvk {

AnyView growingWithText(const AnyView& multilineField);

AnyView keyboardAccessory(AnyView field, std::vector<AnyView> toolbarItems);

} // namespace hvk
