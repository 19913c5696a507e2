#pragma once
// A fixed number of digits from the PIN keyboard, one dot per digit; the complete PIN is written
// into the owner's binding. The owner clears the dots by setting the binding to nil.
#include "VestrelAuthenticationCore/Pin/AppPinKeyboard.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct PinDotEntryView {
    int numberOfDigits = 6;
    Binding<std::optional<std::string>> pin;

    /// The typed text after `action` on `text` (a digit beyond the length or a backspace on an
    /// empty text changes nothing).
    static std::string applying(const AppPinKeyboard::Action& action, const std::string& text, int numberOfDigits);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
