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

std::size_t decimalDigitCount(std::string_view text) {
    return characterCount(digitsOnly(text));
}

namespace {

// Whether `text` holds a character no amount is written with (a sign, a letter, an exponent).
bool holdsForeignCharacters(const AmountFormatter& formatter, const std::string& text) {
    const auto allowed = formatter.allowedCharacters();
    const std::string normalized = formatter.normalizedInput(text);
    for (const auto character : characters(normalized))
        if (!allowed.contains(character) && !isAmountGroupingMark(character))
            return true;
    return false;
}

// `amountTextEdit`, except that an edit it cannot read as an amount is kept in `kept` as typed
// (the amount then goes) rather than undone. From a kept text the next edit is read whole.
std::optional<TextEditResult> keepingTextEdit(AmountFormatter& formatter, const State<std::optional<std::string>>& kept,
                                              const std::function<void(bool)>& report, const std::string& old,
                                              const TextEdit& edit, int limit) {
    const auto applied = applyEdit(old, edit);
    if (!applied)
        return std::nullopt;
    const bool wasKept = kept.get().has_value();
    // Text put in at once may group thousands with blanks or apostrophes the region does not use
    // ("1'000" pasted where a comma groups): without them it is still the same number.
    const auto tryEdit = [&](const std::string& base, TextEdit tried) {
        auto result = amountTextEdit(formatter, base, tried, limit);
        if (result || !(tried.pasted || wasKept))
            return result;
        std::string plain;
        for (const auto character : characters(tried.replacement))
            if (!isAmountGroupingMark(character))
                plain += character;
        if (plain == tried.replacement)
            return result;
        tried.replacement = std::move(plain);
        return amountTextEdit(formatter, base, tried, limit);
    };
    std::optional<TextEditResult> result;
    if (!wasKept) {
        result = tryEdit(old, edit);
    } else {
        const std::string before = formatter.value.get();
        result = tryEdit(before, TextEdit{.start = 0,
                                          .end = utf16UnitCount(before).value_or(0),
                                          .replacement = applied->text,
                                          .pasted = edit.pasted});
        if (result) {
            // The formatter may hold this text already from before: its amount is taken again.
            formatter.commitAmount();
            formatter.validateAmount();
            if (result->text == applied->text)
                result->caret = applied->caret;
        }
    }
    if (result) {
        if (wasKept) {
            kept.set(std::nullopt);
            report(false);
        }
        return result;
    }
    // A typed key that only breaks a rule of the amount (decimals, digits, zeros) is refused, but
    // not a decimal separator: dropped, the digits typed after it would join the whole part and
    // "12,5" would be read as 125.
    const bool bringsSeparator =
        formatter.normalizedInput(edit.replacement).find(formatter.decimalSeparator()) != std::string::npos;
    if (!wasKept && !edit.pasted && !bringsSeparator && !holdsForeignCharacters(formatter, applied->text))
        return std::nullopt;
    kept.set(applied->text);
    formatter.amount = std::nullopt;
    if (!wasKept)
        report(true);
    return applied;
}

} // namespace

DecimalField DecimalField::withDecimalPlaces(Binding<std::optional<Decimal>> amount, int decimalPlaces,
                                             std::optional<Decimal> minValue, std::optional<Decimal> maxValue,
                                             int maxNumberOfDigits, std::function<void(bool)> onEditingChanged,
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
    auto formatter = cx.stateObject([this] {
        return std::make_shared<AmountFormatter>(amount.get(), 0, minimumDecimalPlaces, maximumDecimalPlaces, minValue,
                                                 maxValue);
    });
    auto& digitLimit = cx.state<int>(maxNumberOfDigits);
    auto& textEnabled = cx.state<bool>(textValueEnabled);
    auto& background = cx.state<Color>(backgroundColor);
    auto& focusOnAppear = cx.state<bool>(inFocus);
    auto& focused = cx.state<std::optional<bool>>(std::nullopt);
    // The text as typed while it reads as no amount (only with `onUnreadableText`).
    auto& kept = cx.state<std::optional<std::string>>(std::nullopt);

    // A new focus flag: the formatter edits or re-formats, the caller hears it, and from then on
    // the field shows the formatter's text.
    auto setFocus = [formatter, focused, textEnabled, onEditingChanged = onEditingChanged](bool now) {
        focused.set(now);
        formatter->isEditing = now;
        if (onEditingChanged)
            onEditingChanged(now);
        textEnabled.set(true);
    };
    Binding<bool> focus([focused] { return focused.get().value_or(false); }, setFocus);

    Binding<std::string> text(
        [formatter, textEnabled, kept] {
            if (kept.get())
                return *kept.get();
            if (!textEnabled.get() && !formatter->amount.get())
                return std::string();
            return formatter->value.get();
        },
        [formatter](std::string typed) {
            formatter->value = std::move(typed);
            formatter->valueChanged();
        });
    const int limit = digitLimit.get();
    TextEditHook onEdit = [formatter, limit, kept, report = onUnreadableText](const std::string& old,
                                                                              const TextEdit& edit) {
        if (!report)
            return amountTextEdit(*formatter, old, edit, limit);
        return keepingTextEdit(*formatter, kept, report, old, edit, limit);
    };

    AnyView field = TextField("", text, {.onEdit = std::move(onEdit), .multiline = false})
                        .onSubmit([onCommit = onCommit] {
                            if (onCommit)
                                onCommit();
                        })
                        .focused(focus)
                        .onReceive(formatter->amount.publisher(),
                                   std::function<void(const std::optional<Decimal>&)>(
                                       [amount = amount](const std::optional<Decimal>& committed) { amount.set(committed); }))
                        .onAppear([focusOnAppear, focused, setFocus] {
                            if (focused.get().value_or(false) != focusOnAppear.get())
                                setFocus(focusOnAppear.get());
                        })
                        .keyboardType(keyboardType)
                        // A text field takes the width it is offered.
                        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()});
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
