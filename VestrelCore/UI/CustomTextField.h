#pragma once
// The app's standard single-line form input: a floating label over the field, a leading icon
// while the field is empty and not being edited, a clear control, an optional underline and
// the form's read-only switch. The text lives in the caller's binding.
//
//     CustomTextField{.text = name, .label = L10n::payment_recipient_name(), .maxLength = 35,
//                     .toNextResponder = [] {}, .onFocusOut = [] {}, .onFocusIn = [] {},
//                     .isBottomBorderVisible = true}
#include "VestrelCore/UI/TextChange.h"
#include "ui/Environment.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct CustomTextField {
    // Read from the environment and kept per identity while the view is built:
    // `ReadOnlyKey` (the input is disabled), `IsSensitiveFieldKey`, whether the field is being
    // edited, and the FontProvider of the container (the typed text's font).
    Binding<std::string> text;
    /// Shown by the field itself while the text is empty.
    std::string placeholder;
    /// The floating label; also the accessibility label when `accessibilityLabel` is absent.
    std::string label;
    std::optional<std::string> accessibilityLabel;
    /// Leading icon (an image view), shown while the text is empty and the field not edited.
    std::optional<AnyView> icon;
    /// Longest text accepted, in characters; an edit that would pass it is refused whole.
    std::optional<int> maxLength;
    /// The return key: after the field has ended editing.
    std::function<void()> toNextResponder;
    std::function<void()> onFocusOut;
    std::function<void()> onFocusIn;
    KeyboardType keyboardType = KeyboardType::default_;
    /// Kept with the view; nothing drawn depends on it.
    bool isValidValue = true;
    /// The clear control shows also without focus.
    bool alwaysVisibleClearButton = false;
    bool isBottomBorderVisible = false;
    /// When set, decides every edit instead of the field (and `maxLength` is not applied).
    OnTextChange onTextChange;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
