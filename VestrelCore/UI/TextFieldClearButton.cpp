/*
 * Puts a cross after a field and empties the bound text when the cross is tapped. One boolean
 * state links the two halves: the focus binding joined to the content writes it, and the condition
 * around the cross reads it, so the cross comes and goes with the focus unless it is asked to
 * stay.
 */
#include "VestrelCore/UI/TextFieldClearButton.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

AnyView TextFieldClearButton::body(AnyView content, ViewContext& cx) const {
    auto& showClearButton = cx.state<bool>(false);
    // Presence and opacity are decided apart: presence by the focus or `alwaysVisible`, opacity by
    // the text. A focused field with no text thus has a cross at opacity 0, and typing one letter
    // raises it to 0.4.
    AnyView clearPart = If(showClearButton.get() || alwaysVisible,
                           HStack({Spacer(),
                                   Image::system("xmark.circle.fill")
                                       .foregroundColor(ColorAssets::typographyTextSecondary())
                                       .fixedSize() // drawn whole even where the frame is narrower
                                       .opacity(text.get().empty() ? 0 : 0.4)
                                       .accessibilityIdentifier("text_field_clear")
                                       .transformElements([](Element& e) { e.setAttribute("keepsFocus", "true"); })
                                       .onTapGesture([text = text] { text.set(""); })}));
    return HStack({.alignment = VAlign::center},
                  {
                      alsoFocused(content, showClearButton.binding())
                          .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()}),
                      clearPart.frame(FrameSpec{.maxWidth = 10})
                          .padding(Edges::trailing, 4)
                          .padding(Edges::top, addTopPadding ? 13 : 0),
                  });
}

AnyView textFieldClearButton(const AnyView& view, Binding<std::string> text, bool addTopPadding, bool alwaysVisible) {
    return view.modifier(
        TextFieldClearButton{.text = std::move(text), .addTopPadding = addTopPadding, .alwaysVisible = alwaysVisible});
}

} // namespace hvk
