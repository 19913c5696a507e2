#pragma once
// The object that stands in front of a text field's own editing: it hands every edit to its
// transformer (and those of the delegates installed before it), writes the transformed edit
// itself and puts the caret after it. An edit the transformers leave as typed is the field's
// own to apply.
#include "dispatch/Scheduler.h"
#include "ui/Binding.h"
#include "ui/Element.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace hvk {

/// A range of UTF-16 units: `length` units from `location`.
struct UTF16Range {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const UTF16Range&, const UTF16Range&) = default;
};

/// (current text, edited range, replacement) -> the text to insert instead.
using TextTransformer =
    std::function<std::string(const std::string& currentText, UTF16Range range, const std::string& replacement)>;

/// How a field applies an edit itself (its element's edit handler).
using FieldEditing = std::function<std::optional<TextEditResult>(const TextEdit&)>;

/// The native field a delegate serves, as the last render made it.
struct TextInputField {
    std::string text;
    bool autocorrectionDisabled = false;
    /// The field's own editing, below every delegate.
    FieldEditing editing;
};

class TransformingTextFieldDelegate : public std::enable_shared_from_this<TransformingTextFieldDelegate> {
public:
    /// `clock` tells when a replacement was last seen.
    explicit TransformingTextFieldDelegate(TextTransformer transformer, SchedulerPtr clock);

    TextTransformer transformer;
    /// Kept equal to the field's text after each transformed edit.
    std::optional<Binding<std::string>> text;
    /// What answered the field's edits before this delegate: another transforming delegate
    /// (a chain) or the field's own editing.
    std::variant<std::monostate, std::shared_ptr<TransformingTextFieldDelegate>, FieldEditing> originalDelegate;
    std::optional<TextInputField> textInput;
    std::string lastReplacementString;
    Scheduler::Instant lastReplacementDate = Scheduler::Instant::min();

    /// Serves `field` (an element of a text field): puts this delegate in front of the one the
    /// field has, unless it is already there.
    void install(Element& field);

    /// The edit of the field: its new text and caret, or none when the edit is dropped.
    std::optional<TextEditResult> shouldChangeCharacters(const TextEdit& edit);

    /// The transformed edit written, when the transformers changed the replacement; none when
    /// the field is to apply the edit as typed.
    struct Written {
        std::optional<TextEditResult> result; // none: the field refused it
    };
    std::optional<Written> applyTransformedReplacement(const TextEdit& edit);

private:
    /// The field's own editing at the bottom of the chain.
    FieldEditing fieldEditing() const;
    SchedulerPtr clock_;
};

/// What a field's edit handler holds while a transforming delegate answers its edits.
struct TransformingDelegateCall {
    std::shared_ptr<TransformingTextFieldDelegate> delegate;
    std::optional<TextEditResult> operator()(const TextEdit& edit) const { return delegate->shouldChangeCharacters(edit); }
};

} // namespace hvk
