/*
 * Builds one line of form input by wrapping a secure text field in successive modifiers: keyboard
 * type, floating label, typed-text font, clear button, underline, colours and the read-only
 * switch. The caller's text binding is shared by the field, the label and the clear button, so a
 * change made by one shows in the others. The per-identity editing flag is written by the field's
 * editing callback and read back for the underline and the leading icon.
 */
#include "VestrelCore/UI/CustomTextField.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/BottomBorder.h"
#include "VestrelCore/UI/FloatingLabel.h"
#include "VestrelCore/UI/SecureTextFieldView.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "di/Container.h"
#include "ui/DynamicType.h"
#include "ui/Views.h"

namespace hvk {

AnyView CustomTextField::body(ViewContext& cx) const {
    const bool readOnly = isReadOnly(cx.environmentValues());
    auto& isEditing = cx.state<bool>(false);
    const auto font = Container::shared().resolve<FontProvider>();

    SecureTextFieldView secure{
        .text = text,
        .title = placeholder,
        .maxLength = maxLength,
        .onTextChange = onTextChange,
        .onCommit = [toNextResponder = toNextResponder] {
            if (toNextResponder)
                toNextResponder();
        },
        // The state is set before the callbacks run, so they see the new value.
        .onEditingChanged =
            [isEditing, onFocusIn = onFocusIn, onFocusOut = onFocusOut](bool editing) {
                isEditing.set(editing);
                if (editing && onFocusIn)
                    onFocusIn();
                if (!editing && onFocusOut)
                    onFocusOut();
            },
    };
    // The provider's fonts are made once, for the text size the app started with: the typed text
    // grows and shrinks with the size the screen is shown at, as its label and the body texts do.
    const auto textSize = shownTextSize(cx.environmentValues());
    Font typedFont = font->bodyRegularM();
    // At the large size the provider's font is used as it is. For other sizes a copy marked as
    // scalable body text goes through the scaling, and only the resulting point size is taken
    // back, so the typed font keeps its other properties.
    if (textSize != DynamicTypeSize::large) {
        Font scalable = typedFont;
        scalable.style = TextStyle::body;
        scalable.relative = true;
        typedFont.size = scaledFont(scalable, textSize).size;
    }
    AnyView input = AnyView(secure)
                        .keyboardType(keyboardType)
                        .modifier(FloatingLabel{.label = label, .value = text, .verticalAxis = false})
                        .transformElements([typedFont](Element& element) {
                            // The font is written straight onto the text field element, so the
                            // general font set further down is not what decides the typed text.
                            // Without such an element nothing changes.
                            if (auto* field = firstTextFieldElement(element))
                                field->font = typedFont;
                        })
                        .modifier(TextFieldClearButton{
                            .text = text, .addTopPadding = true, .alwaysVisible = alwaysVisibleClearButton});
    input = If(isBottomBorderVisible,
               input.modifier(BottomBorder{.borderColor = Color::accentColor, .selected = isEditing.get()}), input);
    input = input.foregroundColor(ColorAssets::typographyText())
                .font(Typography::bodyRegularM())
                .disabled(readOnly)
                .transformElements([spoken = accessibilityLabel.value_or(label)](Element& element) {
                    // An absent accessibility label falls back to the visible label; one that is
                    // present but empty is used as given.
                    if (auto* field = firstTextFieldElement(element))
                        field->accessibilityLabel = spoken;
                });

    // Both arguments of the If below are evaluated before it is called, so the icon is
    // dereferenced behind this flag, which already includes the check that an icon exists.
    const bool showsIcon = text.get().empty() && !isEditing.get() && icon.has_value();
    return VStack({.alignment = HAlign::leading},
                  {
                      HStack({.alignment = VAlign::center},
                             {
                                 If(showsIcon, showsIcon ? icon->foregroundColor(ColorAssets::graphicsIconStandard())
                                                         : AnyView()),
                                 input,
                             }),
                  });
}

} // namespace hvk
