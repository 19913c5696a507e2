#include "VestrelCore/UI/TextFieldAccess.h"

namespace hvk {

Element* firstTextFieldElement(Element& element) {
    if (element.kind == ElementKind::textField || element.kind == ElementKind::secureField)
        return &element;
    for (auto& child : element.children)
        if (auto* field = firstTextFieldElement(child))
            return field;
    return nullptr;
}

AnyView alsoFocused(const AnyView& view, Binding<bool> isFocused, FocusHandlerSlot slot) {
    return view.transformElements([isFocused, slot](Element& element) {
        auto* field = firstTextFieldElement(element);
        if (!field)
            return;
        if (!field->attribute("focused"))
            field->setAttribute("focused", isFocused.get() ? "true" : "false");
        auto earlier = field->on().focus;
        std::function<void(bool)> joined = [earlier, isFocused](bool focused) {
            if (earlier)
                earlier(focused);
            if (isFocused.get() != focused)
                isFocused.set(focused);
        };
        field->on().focus = joined;
        if (slot)
            *slot = joined;
    });
}

AnyView plainTextFieldStyle(const AnyView& view) {
    return view.transformElements([](Element& element) {
        if (auto* field = firstTextFieldElement(element))
            field->setAttribute("textFieldStyle", "plain");
    });
}

AnyView textFieldAccessibilityLabel(const AnyView& view, std::string label) {
    return view.transformElements([label](Element& element) {
        if (auto* field = firstTextFieldElement(element))
            field->accessibilityLabel = label;
    });
}

} // namespace hvk
