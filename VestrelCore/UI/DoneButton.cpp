#include "VestrelCore/UI/DoneButton.h"

#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

namespace hvk {

AnyView DoneButton::body() const {
    return Button(L10n::cards_replace_done_label(), action).accessibilityIdentifier("done_button");
}

AnyView DoneButtonToolbarModifier::body(const AnyView& content) const {
    // The cancellation action sits at the leading edge of the bar.
    return content.toolbar({ToolbarItemAt(ToolbarPlacement::leading, AnyView(DoneButton{action}))});
}

AnyView doneButtonToolbar(const AnyView& content, std::function<void()> action) {
    return content.modifier(DoneButtonToolbarModifier{std::move(action)});
}

} // namespace hvk
