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

std::optional<AlertThresholdProblem> alertThresholdProblem(std::string_view text,
                                                           const AmountFormatter& formatter) {
    const auto allowed = formatter.allowedCharacters();
    const auto separator = formatter.decimalSeparator();
    bool seenSeparator = false;
    std::size_t integerDigits = 0;
    for (const auto character : characters(text)) {
        if (!allowed.contains(character))
            return AlertThresholdProblem::digitsOnly;
        if (character == separator) {
            if (seenSeparator)
                return AlertThresholdProblem::digitsOnly;
            seenSeparator = true;
        } else if (!seenSeparator && !digitsOnly(character).empty()) {
            ++integerDigits;
        }
    }
    if (integerDigits > alertThresholdIntegerDigits)
        return AlertThresholdProblem::tooLong;
    return std::nullopt;
}

namespace {

// One edit: refused with its reason when it cannot be a threshold, else the formatter decides.
std::optional<TextEditResult>
alertThresholdEdit(AmountFormatter& formatter, const std::string& old, const TextEdit& edit,
                   const std::function<void(std::optional<AlertThresholdProblem>)>& onProblem) {
    auto applied = applyEdit(old, edit);
    if (!applied)
        return std::nullopt;
    // Read as the formatter reads it: a pasted currency code or blank is no problem.
    if (const auto problem = alertThresholdProblem(formatter.normalizedInput(applied->text), formatter)) {
        if (onProblem)
            onProblem(problem);
        return std::nullopt;
    }
    if (onProblem)
        onProblem(std::nullopt);
    return amountTextEdit(formatter, old, edit);
}

} // namespace

AnyView AlertThresholdField::body(ViewContext& cx) const {
    auto formatter = cx.stateObject(
        [this] { return std::make_shared<AmountFormatter>(amount.get(), 0, decimalPlaces, decimalPlaces); });
    auto& focused = cx.state<bool>(false);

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
                                  formatter->value = std::move(typed);
                                  formatter->valueChanged();
                              });
    TextEditHook onEdit = [formatter, onProblem = onProblem](const std::string& old, const TextEdit& edit) {
        return alertThresholdEdit(*formatter, old, edit, onProblem);
    };

    AnyView field = TextField("", text, {.onEdit = std::move(onEdit), .multiline = false})
                        .focused(focus)
                        .onReceive(formatter->amount.publisher(),
                                   std::function<void(const std::optional<Decimal>&)>(
                                       [amount = amount](const std::optional<Decimal>& committed) {
                                           amount.set(committed);
                                       }))
                        .keyboardType(KeyboardType::decimalPad)
                        .multilineTextAlignment(TextAlignment::trailing)
                        .accessibilityLabel(accessibilityLabel)
                        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()});
    return keyboardDoneButton(plainTextFieldStyle(field))
        .foregroundColor(ColorAssets::typographyText())
        .padding(Edges::all, 6)
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()})
        // The grey stands out of the row in both appearances; the row's own colours do not.
        .overlay(RoundedRectangle(5, RoundedCornerStyle::continuous).stroke(ColorAssets::standardGrey500(), 1));
}

} // namespace hvk
