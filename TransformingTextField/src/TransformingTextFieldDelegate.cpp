#include "TransformingTextField/TransformingTextFieldDelegate.h"

#include <chrono>

namespace hvk {

namespace {

// The same replacement this soon again is the keyboard repeating its correction.
constexpr auto repeatedReplacementWindow = std::chrono::milliseconds(100);

} // namespace

TransformingTextFieldDelegate::TransformingTextFieldDelegate(TextTransformer transformer, SchedulerPtr clock)
    : transformer(std::move(transformer))
    , clock_(std::move(clock)) {}

void TransformingTextFieldDelegate::install(Element& field) {
    auto& handlers = field.on();
    // A field that takes no edits (disabled) gets no delegate either.
    if (!handlers.edit)
        return;
    const auto* call = handlers.edit.target<TransformingDelegateCall>();
    for (auto* delegate = call ? call->delegate.get() : nullptr; delegate;) {
        if (delegate == this)
            return; // already installed
        auto* next = std::get_if<std::shared_ptr<TransformingTextFieldDelegate>>(&delegate->originalDelegate);
        delegate = next ? next->get() : nullptr;
    }
    if (call)
        originalDelegate = call->delegate;
    else
        originalDelegate = handlers.edit;
    const auto* autocorrection = field.attribute("autocorrection");
    textInput =
        TextInputField{field.extras().value, autocorrection && *autocorrection == "off", fieldEditing()};
    handlers.edit = TransformingDelegateCall{shared_from_this()};
}

FieldEditing TransformingTextFieldDelegate::fieldEditing() const {
    const TransformingTextFieldDelegate* delegate = this;
    while (auto* next = std::get_if<std::shared_ptr<TransformingTextFieldDelegate>>(&delegate->originalDelegate))
        delegate = next->get();
    if (auto* editing = std::get_if<FieldEditing>(&delegate->originalDelegate))
        return *editing;
    return nullptr;
}

std::optional<TextEditResult> TransformingTextFieldDelegate::shouldChangeCharacters(const TextEdit& edit) {
    if (!textInput)
        return std::nullopt;
    const auto now = clock_->now();
    // Only a correction the keyboard offers again is dropped: a key typed twice in quick
    // succession is two edits.
    if (!textInput->autocorrectionDisabled && edit.autocorrection && edit.replacement == lastReplacementString &&
        now < lastReplacementDate + repeatedReplacementWindow)
        return std::nullopt;
    lastReplacementString = edit.replacement;
    lastReplacementDate = now;
    if (auto written = applyTransformedReplacement(edit))
        return written->result;
    auto editing = fieldEditing();
    return editing ? editing(edit) : std::nullopt;
}

std::optional<TransformingTextFieldDelegate::Written>
TransformingTextFieldDelegate::applyTransformedReplacement(const TextEdit& edit) {
    if (!textInput)
        return std::nullopt;
    const std::string current = text ? text->get() : textInput->text;
    if (!applyEdit(current, TextEdit{edit.start, edit.end, std::string(), false}))
        return std::nullopt; // the range does not fit: the field decides
    const UTF16Range range{edit.start, edit.end - edit.start};
    // The delegate installed last transforms first, each earlier one the result.
    std::string replacement = edit.replacement;
    for (TransformingTextFieldDelegate* delegate = this; delegate;) {
        if (delegate->transformer)
            replacement = delegate->transformer(current, range, replacement);
        auto* next = std::get_if<std::shared_ptr<TransformingTextFieldDelegate>>(&delegate->originalDelegate);
        delegate = next ? next->get() : nullptr;
    }
    if (replacement == edit.replacement)
        return std::nullopt;

    const TextEdit transformed{edit.start, edit.end, replacement, edit.pasted, edit.autocorrection};
    auto built = applyEdit(current, transformed);
    auto editing = fieldEditing();
    if (!built || !editing)
        return Written{std::nullopt};
    auto written = editing(transformed);
    if (!written)
        return Written{std::nullopt};
    if (text)
        text->set(written->text);
    // The caret goes right after the inserted text (when the field kept the text as built).
    if (written->text == built->text)
        written->caret = built->caret;
    return Written{std::move(written)};
}

} // namespace hvk
