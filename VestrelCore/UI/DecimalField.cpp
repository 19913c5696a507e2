/*
 * Connects a plain text field to an AmountFormatter that is kept for the view's identity. Typed
 * text passes through the edit hook and the text binding into the formatter; amounts the formatter
 * publishes go out to the caller's binding, and its input problems go to the caller's callback.
 * Focus changes run through one function that updates the focus state, the formatter, the caller
 * and the text display together. The formatter is captured by the closures, so they keep working
 * on the same object across rebuilds.
 */
#include "VestrelCore/UI/DecimalField.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/AmountTextEdit.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>

namespace hvk {

// Non-digits are dropped first and characters are counted rather than bytes, so "1,234.50" gives 6
// and a digit of several bytes still counts once.
std::size_t decimalDigitCount(std::string_view text) {
    return characterCount(digitsOnly(text));
}

// With decimalPlaces 2 the minimum and maximum are both 2, so the fraction length is fixed. The
// callback for unreadable text is not among the parameters and stays empty; a caller who needs it
// sets it on the returned field.
DecimalField DecimalField::withDecimalPlaces(Binding<std::optional<Decimal>> amount, int decimalPlaces,
                                             std::optional<Decimal> minValue, std::optional<Decimal> maxValue,
                                             int maxNumberOfDigits,
                                             std::function<void(bool)> onEditingChanged,
                                             std::function<void()> onCommit, KeyboardType keyboardType,
                                             Color backgroundColor, bool textValueEnabled) {
    return DecimalField{.amount = std::move(amount),
                        .minimumDecimalPlaces = decimalPlaces,
                        .maximumDecimalPlaces = decimalPlaces,
                        .minValue = std::move(minValue),
                        .maxValue = std::move(maxValue),
                        .maxNumberOfDigits = maxNumberOfDigits,
                        .onEditingChanged = std::move(onEditingChanged),
                        .onCommit = std::move(onCommit),
                        .keyboardType = keyboardType,
                        .backgroundColor = backgroundColor,
                        .textValueEnabled = textValueEnabled,
                        .inFocus = false};
}

AnyView DecimalField::body(ViewContext& cx) const {
    // The factory runs when the state is first made. Limits, decimal places or an amount that
    // change later in the caller do not reach a formatter that already exists.
    auto formatter = cx.stateObject([this] {
        auto made = std::make_shared<AmountFormatter>(amount.get(), 0, minimumDecimalPlaces,
                                                      maximumDecimalPlaces, minValue, maxValue);
        // Negative limits are folded into 0, the value that stands for no limit: -1 becomes 0, 13
        // stays 13.
        made->maxNumberOfDigits = std::max(maxNumberOfDigits, 0);
        return made;
    });
    auto& textEnabled = cx.state<bool>(textValueEnabled);
    auto& background = cx.state<Color>(backgroundColor);
    auto& focusOnAppear = cx.state<bool>(inFocus);
    // No value means that focus has never been set; both readers treat that as not focused.
    auto& focused = cx.state<std::optional<bool>>(std::nullopt);

    // A new focus flag: the formatter edits or re-formats, the caller hears it, and from then on
    // the field shows the formatter's text.
    auto setFocus = [formatter, focused, textEnabled, onEditingChanged = onEditingChanged](bool now) {
        focused.set(now);
        formatter->isEditing = now;
        if (onEditingChanged)
            onEditingChanged(now);
        // Nothing sets this flag back to false, so after the first focus change an empty amount is
        // shown as the formatter writes it, also once focus is lost.
        textEnabled.set(true);
    };
    Binding<bool> focus([focused] { return focused.get().value_or(false); }, setFocus);

    Binding<std::string> text(
        [formatter, textEnabled] {
            // Both conditions are needed: an existing amount is shown from the start even when the
            // text display is not yet enabled.
            if (!textEnabled.get() && !formatter->amount.get())
                return std::string();
            return formatter->value.get();
        },
        [formatter](std::string typed) {
            // The text has to be stored first, because valueChanged takes no argument and works
            // from the formatter's own state.
            formatter->value = std::move(typed);
            formatter->valueChanged();
        });
    TextEditHook onEdit = [formatter](const std::string& old, const TextEdit& edit) {
        return amountTextEdit(*formatter, old, edit);
    };

    AnyView field =
        TextField("", text, {.onEdit = std::move(onEdit), .multiline = false})
            .onSubmit([onCommit = onCommit] {
                if (onCommit)
                    onCommit();
            })
            .focused(focus)
            .onReceive(
                formatter->amount.publisher(),
                std::function<void(const std::optional<Decimal>&)>(
                    [amount = amount](const std::optional<Decimal>& committed) { amount.set(committed); }))
            .onReceive(formatter->inputProblem.publisher(),
                       std::function<void(const std::optional<NumberProblem>&)>(
                           [report = onUnreadableText](const std::optional<NumberProblem>& problem) {
                               if (report)
                                   report(problem);
                           }))
            .onAppear([focusOnAppear, focused, setFocus] {
                // The comparison keeps a field that should not start focused quiet. Calling
                // setFocus(false) regardless would report an editing change to the caller and
                // enable the text display, ending the empty initial state.
                if (focused.get().value_or(false) != focusOnAppear.get())
                    setFocus(focusOnAppear.get());
            })
            .keyboardType(keyboardType)
            // A text field takes the width it is offered.
            .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()});
    // Modifier order matters here: the background is applied before the padding and so covers the
    // field without the 6-point margin, while the border is drawn after it and encloses the
    // margin.
    return keyboardDoneButton(plainTextFieldStyle(field))
        .foregroundColor(ColorAssets::typographyText())
        .background(background.get())
        .padding(Edges::all, 6)
        // The field takes the width it is offered, and so do its padding and border.
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()})
        .overlay(
            RoundedRectangle(5, RoundedCornerStyle::continuous).stroke(ColorAssets::backgroundElement(), 1));
}

} // namespace hvk
