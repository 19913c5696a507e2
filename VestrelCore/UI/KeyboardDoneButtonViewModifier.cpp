#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Views.h"

namespace hvk {

AnyView KeyboardDoneButtonViewModifier::body(AnyView content, ViewContext& cx) const {
    auto& isFocused = cx.state<bool>(false);
    auto& fieldFocus = cx.state<FocusHandlerSlot>(std::make_shared<std::function<void(bool)>>());
    AnyView bound = alsoFocused(content, isFocused.binding(), fieldFocus.get());
    // Always a toolbar, so that the content keeps its identity when the button comes and goes.
    std::vector<ToolbarItem> items;
    if (!isFocused.get())
        return bound.toolbar(items);
    auto done = Button(L10n::menu_done_button_text(), [isFocused, slot = fieldFocus.get()] {
        isFocused.set(false);
        if (*slot)
            (*slot)(false); // the field itself ends editing
    });
    items.push_back(ToolbarItemAt(ToolbarPlacement::keyboard, HStack({Spacer(), done})));
    return bound.toolbar(items);
}

AnyView keyboardDoneButton(const AnyView& view) {
    return view.modifier(KeyboardDoneButtonViewModifier{});
}

} // namespace hvk
