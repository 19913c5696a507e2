/*
 * Marks multiline fields as growing with their text, and puts a toolbar under a field as its
 * keyboard accessory. Both work by setting attributes on the built elements through
 * `transformElements`.
 */
#include "ui/TextEditing.h"

#include "Internal.h"
#include "ui/Views.h"

namespace hvk {

namespace {
// Depth first: the element itself, then its children in order. Null if there is no plain text
// field; a secure field does not count.
Element* growingFieldIn(Element& e) {
    if (e.kind == ElementKind::textField)
        return &e;
    for (auto& c : e.children)
        if (auto* f = growingFieldIn(c))
            return f;
    return nullptr;
}
} // namespace

AnyView growingWithText(const AnyView& multilineField) {
    return multilineField.transformElements([](Element& e) {
        // Only the first text field counts: if it is not multiline, a later one is left alone.
        if (auto* field = growingFieldIn(e); field && field->attribute("multiline"))
            field->setAttribute("grows", "true");
    });
}

AnyView keyboardAccessory(AnyView field, std::vector<AnyView> toolbarItems) {
    auto toolbar = HStack({.alignment = VAlign::center, .spacing = 0}, std::move(toolbarItems))
                       .transformElements([](Element& e) {
                           e.setAttribute("keyboardAccessory", "true");
                           // Its buttons act on the field being edited: they must not take its focus.
                           std::function<void(Element&)> keep = [&keep](Element& item) {
                               // Goes on into a button's children too, since any depth may hold
                               // another.
                               if (item.kind == ElementKind::button)
                                   item.setAttribute("keepsFocus", "true");
                               for (auto& child : item.children)
                                   keep(child);
                           };
                           for (auto& child : e.children)
                               keep(child);
                       });
    return VStack({.alignment = HAlign::leading, .spacing = 0}, {std::move(field), std::move(toolbar)})
        .transformElements([](Element& e) { e.setAttribute("keyboardAccessoryHost", "true"); });
}

} // namespace hvk
