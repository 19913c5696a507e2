#include "VestrelPayments/Wizard/AmountField.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/AmountTextEdit.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

AnyView AmountField::body(ViewContext& cx) const {
    const bool readOnly = cx.environment(ReadOnlyKey{});
    auto& formatter = cx.environmentObject<AmountFormatter>();
    const auto shared = cx.environmentValues().object<AmountFormatter>();
    const auto& focus = cx.state<bool>(false);

    AnyView amount;
    if (readOnly) {
        amount = VStack({.alignment = HAlign::center},
                        {HStack({Text(formatter.value.get())
                                     .accessibilityLabel(formatter.voiceOverAmountLabel.get())
                                     .foregroundColor(ColorAssets::typographyText())
                                     .font(Typography::bodyRegularL()),
                                 Spacer()})});
    } else {
        const auto value = Binding<std::string>([shared] { return shared->value.get(); },
                                                [shared](std::string text) { shared->value = std::move(text); });
        // Focus changes tell the formatter to stop or start grouping and re-format.
        const auto isFocused = Binding<bool>([focus] { return focus.get(); },
                                             [focus, shared](bool focused) {
                                                 if (focus.get() == focused)
                                                     return;
                                                 // A key and the focus leaving can come in one batch: the
                                                 // text typed last is committed before the re-format.
                                                 if (!focused)
                                                     shared->valueChanged();
                                                 focus.set(focused);
                                                 shared->isEditing = focused;
                                                 shared->applyFormatting(focused);
                                             });
        // Every edit goes through the formatter before it is answered, so the page shows the
        // formatter's text: a refused key is not taken, and later keys apply to that text.
        TextEditHook onEdit = [shared](const std::string& old, const TextEdit& edit) {
            return amountTextEdit(*shared, old, edit);
        };
        auto field = TextField("", value, {.onEdit = std::move(onEdit)})
                         .accessibilityLabel(formatter.voiceOverAmountLabel.get())
                         .font(Typography::bodyRegularL())
                         // A long amount, or one at a large text size, shrinks rather than losing
                         // its last digits past the field's end.
                         .minimumScaleFactor(0.5)
                         .foregroundColor(ColorAssets::typographyText())
                         .keyboardType(KeyboardType::decimalPad);
        // No border or padding of its own: the underline below is the field's line, and the
        // amount has the whole width up to the currency.
        field = textFieldClearButton(plainTextFieldStyle(field), value, false, false);
        field = keyboardDoneButton(field)
                    .onChange<std::string>(formatter.value.get(),
                                           [shared](const std::string&, const std::string&) { shared->valueChanged(); })
                    .focused(isFocused)
                    .accessibilityIdentifier("payment_wizard_amount_field");
        amount = VStack({.alignment = HAlign::center, .spacing = 8},
                        {field, AnyView(Rectangle().fill(ColorAssets::standardMain500())).frame(FrameSpec{.height = 1})});
    }
    return HStack({.alignment = VAlign::center},
                  {amount.padding(Edges::vertical), Divider(), currencyPicker.padding(Edges::vertical)})
        .font(Typography::bodyStrongM());
}

} // namespace hvk
