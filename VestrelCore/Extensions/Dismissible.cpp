/*
 * Chooses a screen's leading bar control from its modal and drill-down contexts, and reads those
 * contexts and the navigation model from the view environment. The modal test comes first, so a
 * modal detail still gets a cancel button.
 */
#include "VestrelCore/Extensions/Dismissible.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"
#include "ui/Views.h"

namespace hvk {

std::optional<AnyView> Dismissible::leadingToolbarItem() const {
    if (modalContext() == ModalContext::modal)
        return cancelButton();
    if (drillDownContext() == DrillDownContext::details)
        return std::nullopt;
    return AnyView(NavigationBarItemsGroupView{});
}

std::optional<AnyView> Dismissible::cancelButton() const {
    if (modalContext() != ModalContext::modal)
        return std::nullopt;
    // The button's action holds its own shared pointer, so it does not depend on this object still
    // existing when it runs.
    auto level = navigationModel();
    return Button(L10n::generic_cancel(), [level] {
        if (level)
            level->dismiss();
    });
}

EnvironmentDismissible::EnvironmentDismissible(ViewContext& cx)
    : modalContext_(cx.environment(ModalContextKey{}))
    , drillDownContext_(cx.environment(DrillDownContextKey{})) {
    cx.environmentObjectToActOn<NavigationModel>(); // a screen without one is a programming error
    navigationModel_ = cx.environmentValues().object<NavigationModel>();
}

} // namespace hvk
