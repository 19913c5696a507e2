#pragma once
// The text field of the change-address pages: the shared form field with an underline, no
// placeholder, icon, length limit or focus callbacks; only label, text and keyboard differ.
#include "VestrelCore/UI/CustomTextField.h"

#include <string>
#include <utility>

namespace hvk {

inline AnyView mdmTextField(Binding<std::string> text, std::string label,
                            KeyboardType keyboard = KeyboardType::default_) {
    CustomTextField field;
    field.text = std::move(text);
    field.label = std::move(label);
    field.toNextResponder = [] {};
    field.onFocusOut = [] {};
    field.onFocusIn = [] {};
    field.keyboardType = keyboard;
    field.isValidValue = false;
    field.alwaysVisibleClearButton = false;
    field.isBottomBorderVisible = true;
    return AnyView(std::move(field));
}

} // namespace hvk
