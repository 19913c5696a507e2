#include "VestrelCore/UI/FloatingLabel.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Views.h"

namespace hvk {

AnyView FloatingLabel::body(AnyView content) const {
    const bool floating = !value.get().empty();
    Font font = Typography::bodyRegularXS();
    // Scaled from its leading edge: the smaller size keeps the label's start in place.
    if (floating)
        font.size *= 0.75;
    const double lift = floating ? (verticalAxis ? 28 : 25) : 0;
    AnyView text = Text(label)
                       .font(font)
                       .foregroundColor(floating ? ColorAssets::standardMain500() : ColorAssets::typographyTextSecondary())
                       .offset(0, -lift)
                       .accessibilityHidden()
                       .animation(Animation::easeInOut(0.3));
    // The label is hidden from the reader, who meets it once, as the name of the field it stands
    // over (unless the field carries a name of its own).
    auto named = content.transformElements([label = label](Element& e) {
        if ((e.kind == ElementKind::textField || e.kind == ElementKind::secureField) && e.accessibilityLabel.empty())
            e.accessibilityLabel = label;
    });
    // The field lies over the label: one with a box of its own would hide the label while the
    // value is empty, so it is drawn plain and what surrounds it draws the line.
    named = plainTextFieldStyle(named);
    return ZStack({.alignment = verticalAxis ? Alignment::topLeading : Alignment::leading}, {text, named})
        .padding(Edges::top, 15);
}

AnyView floatingLabel(const AnyView& view, std::string label, Binding<std::string> value, bool verticalAxis) {
    return view.modifier(FloatingLabel{.label = std::move(label), .value = std::move(value), .verticalAxis = verticalAxis});
}

} // namespace hvk
