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

// The text read as a whole amount, as every number field reads it.
NumberReading wholeAmountReading(const std::string& text) {
    return AmountFormatter(std::nullopt, 0).reading(text);
}

std::optional<std::int64_t> wholeAmount(const NumberReading& reading) {
    if (!reading.number)
        return std::nullopt;
    return digitsOnlyNumber(reading.number->description());
}

} // namespace

AnyView AmountFilterItem::body(ViewContext& cx) const {
    auto& inputValue = cx.state<std::string>(std::string());
    auto& editing = cx.state<bool>(false);

    // The text stays as typed; the amount follows every edit, so that a check of the screen
    // between the two amounts never lags a key behind, and is none while the text reads as none.
    const auto write = [amount = amount, onUnreadableText = onUnreadableText](const std::string& text) {
        const auto reading = wholeAmountReading(text);
        const auto whole = wholeAmount(reading);
        if (amount.get() != whole)
            amount.set(whole);
        if (onUnreadableText)
            onUnreadableText(reading.problem.has_value());
    };
    Binding<std::string> input([inputValue] { return inputValue.get(); },
                               [inputValue, write](std::string text) {
                                   inputValue.set(text);
                                   write(text);
                               });
    Binding<bool> focus([editing] { return editing.get(); },
                        [editing, inputValue, write](bool now) {
                            editing.set(now);
                            if (!now)
                                write(inputValue.get());
                        });
    // The platform's rounded-border look, on the surface colour.
    AnyView field =
        TextField("0", input, {.multiline = false})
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
    AnyView row = HStack(
        {.alignment = VAlign::center, .spacing = std::nullopt},
        {
            Text(title),
            Spacer(),
            keyboardDoneButton(field).frame(FrameSpec{.maxWidth = 100, .alignment = Alignment::trailing}),
        });
    // The row stays the first child, so the field keeps its identity when the note comes or goes.
    std::vector<AnyView> content{row};
    if (const auto problem = wholeAmountReading(inputValue.get()).problem)
        content.push_back(Text(numberProblemMessage(*problem, 0))
                              .font(Typography::bodyRegularXS())
                              .foregroundColor(ColorAssets::semanticNegative500())
                              .multilineTextAlignment(TextAlignment::trailing)
                              .accessibilityIdentifier("amount_filter_item_message"));
    return VStack({.alignment = HAlign::trailing, .spacing = 4}, std::move(content));
}

} // namespace hvk
