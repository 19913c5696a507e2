#include "VestrelCore/UI/SecureTextFieldView.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Views.h"

#include <algorithm>
#include <memory>

namespace hvk {

AnyView sensitiveField(const AnyView& view) {
    return view.environment<IsSensitiveFieldKey>(true);
}

bool isPasteEdit(const TextEdit& edit) {
    // The page reports the clipboard's text as a paste; the browser lets no one else read it.
    return edit.pasted && characterCount(edit.replacement) >= 2;
}

SecureTextFieldView::Coordinator::Coordinator(std::optional<int> maxLength, std::function<void()> onCommit,
                                              std::function<void(bool)> onEditingChanged, OnTextChange onTextChange)
    : maxLength(maxLength)
    , onCommit(std::move(onCommit))
    , onEditingChanged(std::move(onEditingChanged))
    , onTextChange(std::move(onTextChange)) {}

std::optional<TextEditResult> SecureTextFieldView::Coordinator::shouldChangeCharacters(const std::string& current,
                                                                                      const TextEdit& edit) {
    if (!onTextChange) {
        auto applied = applyEdit(current, edit);
        if (!applied)
            return std::nullopt;
        // One unit for the limit: the characters the user sees, counted in the text the edit
        // would leave (the range comes in UTF-16 units and is never mixed in).
        if (maxLength && characterCount(applied->text) > static_cast<std::size_t>(std::max(0, *maxLength)))
            return std::nullopt;
        return applied;
    }
    // A change offered while the closure still works on the previous one is refused.
    if (isProcessingChange)
        return std::nullopt;
    isProcessingChange = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isProcessingChange};
    auto changed =
        onTextChange(current, NSRange{edit.start, edit.end - edit.start}, edit.replacement, isPasteEdit(edit));
    if (!utf16UnitCount(changed.text))
        return std::nullopt; // no valid text to show: the field keeps what it has
    // The field writes the text into its binding and shows what the binding then holds.
    const auto length = utf16UnitCount(changed.text);
    // A caret the field has no position for stays where writing the text put it: at the end.
    const std::size_t caret =
        changed.cursorPosition < 0 ? *length : std::min(static_cast<std::size_t>(changed.cursorPosition), *length);
    return TextEditResult{std::move(changed.text), caret};
}

void SecureTextFieldView::Coordinator::didBeginEditing() const {
    if (onEditingChanged)
        onEditingChanged(true);
}

void SecureTextFieldView::Coordinator::didEndEditing() const {
    if (onEditingChanged)
        onEditingChanged(false);
}

namespace {

/// What the native field was made with, besides its coordinator.
struct MadeSecureField {
    std::shared_ptr<SecureTextFieldView::Coordinator> coordinator;
    std::string title;
    bool sensitive = false;
};

} // namespace

AnyView SecureTextFieldView::body(ViewContext& cx) const {
    auto& made = cx.state<MadeSecureField>(MadeSecureField{
        std::make_shared<Coordinator>(maxLength, onCommit, onEditingChanged, onTextChange), title,
        cx.environment(IsSensitiveFieldKey{})});
    auto& editing = cx.state<bool>(false);
    const auto coordinator = made.get().coordinator;

    // Editing ends (focus lost, return key, Done): the callback runs before the field resigns.
    Binding<bool> firstResponder([editing] { return editing.get(); },
                                 [editing, coordinator](bool now) {
                                     if (editing.get() == now)
                                         return;
                                     if (now) {
                                         editing.set(true);
                                         coordinator->didBeginEditing();
                                     } else {
                                         coordinator->didEndEditing();
                                         editing.set(false);
                                     }
                                 });

    TextEditHook hook = [coordinator](const std::string& old, const TextEdit& edit) {
        return coordinator->shouldChangeCharacters(old, edit);
    };
    AnyView field = TextField(made.get().title, text, {.onEdit = std::move(hook)})
                        .onSubmit([firstResponder, coordinator] {
                            firstResponder.set(false); // the keyboard goes away first
                            if (coordinator->onCommit)
                                coordinator->onCommit();
                        });
    // Low compression resistance: in a row the field gives way to its neighbours, which keep
    // their width (a label beside it stays on its line instead of the field running out of the row).
    field = field.transformElements([](Element& element) {
        if (auto* input = firstTextFieldElement(element))
            input->setAttribute("horizontalCompressionResistance", "250");
    });
    if (made.get().sensitive)
        field = field.textInputAutocapitalizationNever().autocorrectionDisabled().transformElements(
            [](Element& element) {
                if (auto* input = firstTextFieldElement(element))
                    input->setAttribute("editMenu", "pasteAndSelect");
            });
    // The native field draws no border: the label, clear control and underline around it do.
    return plainTextFieldStyle(field.focused(firstResponder));
}

} // namespace hvk
