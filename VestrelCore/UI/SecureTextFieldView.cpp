#include "VestrelCore/UI/SecureTextFieldView.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Views.h"

#include <algorithm>
#include <memory>

namespace hvk {

bool isPasteEdit(const TextEdit& edit) {
    return edit.pasted && characterCount(edit.replacement) >= 2;
}

namespace {

TextEditHook lengthLimitedEdits(std::optional<int> maxLength) {
    if (!maxLength)
        return nullptr;
    const auto limit = static_cast<std::size_t>(std::max(0, *maxLength));
    return [limit](const std::string& old, const TextEdit& edit) -> std::optional<TextEditResult> {
        auto applied = applyEdit(old, edit);
        if (!applied || characterCount(applied->text) > limit)
            return std::nullopt;
        return applied;
    };
}

TextEditHook textChangeEdits(OnTextChange onTextChange, std::shared_ptr<bool> processing) {
    return [onTextChange = std::move(onTextChange), processing](const std::string& old,
                                                                const TextEdit& edit) -> std::optional<TextEditResult> {
        // A change offered while the closure still works on the previous one is refused.
        if (*processing)
            return std::nullopt;
        *processing = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{*processing};
        auto changed = onTextChange(old, NSRange{edit.start, edit.end - edit.start}, edit.replacement,
                                    isPasteEdit(edit));
        const auto length = utf16UnitCount(changed.text);
        if (!length)
            return std::nullopt;
        return TextEditResult{std::move(changed.text), std::min(changed.cursorPosition, *length)};
    };
}

} // namespace

AnyView SecureTextFieldView::body(ViewContext& cx) const {
    const bool sensitive = cx.environment(IsSensitiveFieldKey{});
    auto& editing = cx.state<bool>(false);
    auto& processing = cx.state<std::shared_ptr<bool>>(std::make_shared<bool>(false));

    Binding<bool> firstResponder([editing] { return editing.get(); },
                                 [editing, onEditingChanged = onEditingChanged](bool now) {
                                     if (editing.get() == now)
                                         return;
                                     editing.set(now);
                                     if (onEditingChanged)
                                         onEditingChanged(now);
                                 });

    TextEditHook hook = onTextChange ? textChangeEdits(onTextChange, processing.get()) : lengthLimitedEdits(maxLength);
    AnyView field = TextField(title, text, {.onEdit = std::move(hook)})
                        .onSubmit([firstResponder, onCommit = onCommit] {
                            firstResponder.set(false);
                            if (onCommit)
                                onCommit();
                        });
    if (sensitive)
        field = field.textInputAutocapitalizationNever().autocorrectionDisabled().transformElements(
            [](Element& element) {
                if (auto* input = firstTextFieldElement(element))
                    input->setAttribute("editMenu", "pasteAndSelect");
            });
    // The native field draws no border: the label, clear control and underline around it do.
    return plainTextFieldStyle(field.focused(firstResponder));
}

} // namespace hvk
