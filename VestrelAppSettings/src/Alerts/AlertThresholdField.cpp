/*
 * Draws a bordered, right-aligned amount field around one AmountFormatter, which holds the text,
 * the number read from it and the reason it cannot be read. Edits go through the amountTextEdit
 * hook and the text binding, which stores the text and calls valueChanged. The formatter's
 * publishers then carry amount and problem to the caller, while a focus binding tells both
 * formatter and caller when editing starts and ends.
 */
#include "Alerts/AlertThresholdField.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/AmountTextEdit.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <limits>
#include <memory>

namespace hvk {

AnyView AlertThresholdField::body(ViewContext& cx) const {
    // The digit limit is set before the formatter is handed out, so it already holds for the first
    // edit.
    auto formatter = cx.stateObject([this] {
        auto made = std::make_shared<AmountFormatter>(amount.get(), 0, decimalPlaces, decimalPlaces);
        made->maxIntegerDigits = alertThresholdIntegerDigits;
        return made;
    });
    auto& focused = cx.state<bool>(false);

    // A repeated value returns early, so onEditingChanged is called once per change. State and
    // formatter are updated first, so the callback finds both at the new value.
    Binding<bool> focus([focused] { return focused.get(); },
                        [focused, formatter, onEditingChanged = onEditingChanged](bool now) {
                            if (focused.get() == now)
                                return;
                            focused.set(now);
                            formatter->isEditing = now;
                            if (onEditingChanged)
                                onEditingChanged(now);
                        });
    Binding<std::string> text([formatter] { return formatter->value.get(); },
                              [formatter](std::string typed) {
                                  // The text has to be stored first, because valueChanged takes no
                                  // argument.
                                  formatter->value = std::move(typed);
                                  formatter->valueChanged();
                              });
    TextEditHook onEdit = [formatter](const std::string& old, const TextEdit& edit) {
        return amountTextEdit(*formatter, old, edit);
    };

    AnyView field =
        TextField("", text, {.onEdit = std::move(onEdit), .multiline = false})
            .focused(focus)
            .onReceive(formatter->amount.publisher(),
                       std::function<void(const std::optional<Decimal>&)>(
                           [amount = amount, formatter](const std::optional<Decimal>& committed) {
                               // An empty text is no threshold of 0.
                               amount.set(formatter->value.get().empty() ? std::nullopt : committed);
                           }))
            .onReceive(formatter->inputProblem.publisher(),
                       std::function<void(const std::optional<NumberProblem>&)>(
                           [onProblem = onProblem](const std::optional<NumberProblem>& problem) {
                               // The callback is optional, and calling an empty std::function
                               // would throw.
                               if (onProblem)
                                   onProblem(problem);
                           }))
            .keyboardType(KeyboardType::decimalPad)
            .multilineTextAlignment(TextAlignment::trailing)
            .accessibilityLabel(accessibilityLabel)
            .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()});
    // The padding comes before the overlay, so the border is drawn 6 outside the text instead of
    // on its edge.
    return keyboardDoneButton(plainTextFieldStyle(field))
        .foregroundColor(ColorAssets::typographyText())
        .padding(Edges::all, 6)
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()})
        // The grey stands out of the row in both appearances; the row's own colours do not.
        .overlay(RoundedRectangle(5, RoundedCornerStyle::continuous).stroke(ColorAssets::standardGrey500(), 1));
}

} // namespace hvk
