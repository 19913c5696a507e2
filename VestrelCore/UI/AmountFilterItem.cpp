#include "VestrelCore/UI/AmountFilterItem.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

namespace {

bool isDigitsOnly(const std::string& text) { return digitsOnly(text) == text; }

// Whether `text` holds a decimal or grouping mark of some region.
bool holdsNumberMark(const AmountFormatter& formatter, std::string_view text) {
    const auto normalized = formatter.normalizedInput(text);
    const auto has = [&](const std::string& mark) { return normalized.find(mark) != std::string::npos; };
    const auto marks = characters(text);
    return has(formatter.decimalSeparator()) || has(formatter.groupingSeparator()) ||
           std::any_of(marks.begin(), marks.end(), isAmountGroupingMark);
}

// A whole number as the region writes it lands as its digits, the caret behind the same digits.
// A typed key that is neither digit nor a mark of a number drops out. Anything else stays as
// written, under the note, and sets no amount: dropping the marks would read another number
// ("1'000,50" as 100050, "12,5" typed as 125).
std::optional<TextEditResult> wholeAmountEdit(const std::string& old, const TextEdit& edit) {
    const auto applied = applyEdit(old, edit);
    if (!applied)
        return std::nullopt;
    const AmountFormatter formatter(std::nullopt, 0);
    if (auto digits = formatter.wholeNumberDigits(applied->text)) {
        const auto end = utf8Offset(applied->text, applied->caret).value_or(applied->text.size());
        const auto before = digitsOnly(std::string_view(applied->text).substr(0, end));
        return TextEditResult{std::move(*digits), utf16UnitCount(before).value_or(0)};
    }
    if (isDigitsOnly(old) && !edit.pasted && !holdsNumberMark(formatter, edit.replacement))
        return applyEdit(old, TextEdit{edit.start, edit.end, digitsOnly(edit.replacement), edit.pasted});
    return applied;
}

} // namespace

AnyView AmountFilterItem::body(ViewContext& cx) const {
    auto& inputValue = cx.state<std::string>(std::string());
    auto& editing = cx.state<bool>(false);

    // Every edit is shaped by `wholeAmountEdit`; the clear button empties the text.
    Binding<std::string> input([inputValue] { return inputValue.get(); },
                               [inputValue](std::string text) { inputValue.set(std::move(text)); });
    Binding<bool> focus([editing] { return editing.get(); },
                        [editing, amount = amount, inputValue](bool now) {
                            editing.set(now);
                            if (!now) {
                                const auto& text = inputValue.get();
                                amount.set(isDigitsOnly(text) ? digitsOnlyNumber(text) : std::nullopt);
                            }
                        });
    // The platform's rounded-border look, on the surface colour.
    AnyView field = TextField("0", input, {.onEdit = wholeAmountEdit, .multiline = false})
                        .background(ColorAssets::backgroundSurface())
                        .focused(focus)
                        .onAppear([inputValue, amount = amount] {
                            const auto current = amount.get();
                            inputValue.set(current ? std::to_string(*current) : std::string());
                        })
                        .transformElements([](Element& element) {
                            if (auto* input = firstTextFieldElement(element))
                                input->textAlignment = TextAlignment::trailing;
                        })
                        .keyboardType(KeyboardType::decimalPad)
                        .modifier(TextFieldClearButton{.text = input, .addTopPadding = false, .alwaysVisible = false});
    AnyView row = HStack({.alignment = VAlign::center, .spacing = std::nullopt},
                         {
                             Text(title),
                             Spacer(),
                             keyboardDoneButton(field).frame(FrameSpec{.maxWidth = 100, .alignment = Alignment::trailing}),
                         });
    // The row stays the first child, so the field keeps its identity when the note comes or goes.
    std::vector<AnyView> content{row};
    if (!isDigitsOnly(inputValue.get()))
        content.push_back(Text(L10n::documents_filter_invalid_amount_input_text())
                              .font(Typography::bodyRegularXS())
                              .foregroundColor(ColorAssets::semanticNegative500())
                              .multilineTextAlignment(TextAlignment::trailing)
                              .accessibilityIdentifier("amount_filter_item_message"));
    return VStack({.alignment = HAlign::trailing, .spacing = 4}, std::move(content));
}

} // namespace hvk
