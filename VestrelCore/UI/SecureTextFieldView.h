#pragma once
// The text input that forms build on: placeholder, length limit or a text-change closure that
// decides every edit, begin and end of editing, and the return key (which ends editing before
// the commit action runs). Below `IsSensitiveFieldKey` it switches off capitalisation,
// autocorrection and spell checking.
#include "VestrelCore/UI/TextChange.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// Inputs that hold sensitive data.
struct IsSensitiveFieldKey {
    using Value = bool;
    static Value defaultValue() { return false; }
};

struct SecureTextFieldView {
    Binding<std::string> text;
    /// The field's placeholder.
    std::string title;
    /// Without `onTextChange`: an edit that would make the text longer (in characters) is refused.
    std::optional<int> maxLength;
    /// Decides every edit; the field applies none itself.
    OnTextChange onTextChange;
    /// The return key, after the field has ended editing.
    std::function<void()> onCommit;
    /// true when editing begins, false when it ends.
    std::function<void(bool)> onEditingChanged;

    AnyView body(ViewContext& cx) const;
};

/// Whether an edit offered to a text-change closure counts as a paste: the keyboard pasted it
/// and it has at least two characters.
bool isPasteEdit(const TextEdit& edit);

} // namespace hvk
