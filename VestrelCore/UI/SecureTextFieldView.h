#pragma once
// The text input that forms build on: placeholder, length limit or a text-change closure that
// decides every edit, begin and end of editing, and the return key (which ends editing before
// the commit action runs). Below `IsSensitiveFieldKey` it switches off capitalisation,
// autocorrection and spell checking and offers only paste, select and select all.
//
// As a native field is made once and then only given its text, the title, the sensitive flag,
// the limit and the callbacks are those of the view that first showed the field: later values
// reach neither the field nor its coordinator; only `text` is pushed on every update.
#include "VestrelCore/UI/TextChange.h"
#include "ui/Element.h"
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

/// Marks every field below as holding sensitive data.
AnyView sensitiveField(const AnyView& view);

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

    /// The field's delegate: copies of the view's values when the field was made.
    class Coordinator {
    public:
        Coordinator(std::optional<int> maxLength, std::function<void()> onCommit,
                    std::function<void(bool)> onEditingChanged, OnTextChange onTextChange);

        /// The field's answer to an edit of `current`: the text it shows next and its caret, or
        /// none to refuse the edit.
        std::optional<TextEditResult> shouldChangeCharacters(const std::string& current, const TextEdit& edit);
        void didBeginEditing() const;
        void didEndEditing() const;

        // The field itself writes the text into the view's binding (and shows what it then holds).
        std::optional<int> maxLength;
        std::function<void()> onCommit;
        std::function<void(bool)> onEditingChanged;
        OnTextChange onTextChange;
        /// Set only while `onTextChange` runs.
        bool isProcessingChange = false;
    };
};

/// Whether an edit offered to a text-change closure counts as a paste: it brought the
/// clipboard's text and has at least two characters.
bool isPasteEdit(const TextEdit& edit);

} // namespace hvk
