#include "VestrelCore/UI/AmountFilterItem.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// Typed or pasted: only the decimal digits land, the caret right after them.
std::optional<TextEditResult> digitsEdit(const std::string& old, const TextEdit& edit) {
    return applyEdit(old, TextEdit{edit.start, edit.end, digitsOnly(edit.replacement), edit.pasted});
}

} // namespace

AnyView AmountFilterItem::body(ViewContext& cx) const {
    auto& inputValue = cx.state<std::string>(std::string());
    auto& editing = cx.state<bool>(false);

    Binding<std::string> input([inputValue] { return inputValue.get(); },
                               [inputValue](std::string text) { inputValue.set(digitsOnly(text)); });
    Binding<bool> focus([editing] { return editing.get(); },
                        [editing, amount = amount, inputValue](bool now) {
                            editing.set(now);
                            if (!now)
                                amount.set(digitsOnlyNumber(inputValue.get()));
                        });
    // The platform's rounded-border look, on the surface colour.
    AnyView field = TextField("0", input, {.onEdit = digitsEdit, .multiline = false})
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
    return HStack({.alignment = VAlign::center, .spacing = std::nullopt},
                  {
                      Text(title),
                      Spacer(),
                      keyboardDoneButton(field).frame(FrameSpec{.maxWidth = 100, .alignment = Alignment::trailing}),
                  });
}

} // namespace hvk
