#include "VestrelCore/UI/DynamicToolbarModifier.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"
#include "ui/Views.h"

#include <optional>

namespace hvk {

namespace {

/// Closes the innermost presented level of the environment's navigation model.
void dismissInnermostLevel(const EnvironmentValues& environment) {
    auto level = environment.object<NavigationModel>();
    if (!level)
        fatalError("no environment object of type NavigationModel above the dynamic toolbar");
    level->dismiss();
}

/// The leading item of a screen: Cancel when modal, nothing on a pushed detail, else the group.
std::optional<AnyView> dynamicToolbarItem(const EnvironmentValues& environment) {
    if (environment.get<ModalContextKey>() == ModalContext::modal)
        // The level is looked up when Cancel is tapped, as an environment object is read.
        return Button(L10n::generic_cancel(), [environment] { dismissInnermostLevel(environment); });
    if (environment.get<DrillDownContextKey>() == DrillDownContext::details)
        return std::nullopt;
    return AnyView(NavigationBarItemsGroupView{});
}

} // namespace

AnyView DynamicToolbarModifier::body(const AnyView& content, ViewContext& cx) const {
    auto item = dynamicToolbarItem(cx.environmentValues());
    if (!item)
        return content;
    return content.toolbar({ToolbarItemAt(ToolbarPlacement::automatic, *item)});
}

AnyView dynamicToolbar(const AnyView& content) {
    return content.modifier(DynamicToolbarModifier{});
}

AnyView DynamicLeadingCancelToolbarItem::body(const AnyView& content, ViewContext& cx) const {
    const auto& environment = cx.environmentValues();
    const bool shows = environment.get<ModalContextKey>() == ModalContext::modal &&
                       environment.get<DrillDownContextKey>() != DrillDownContext::details && isVisible;
    AnyView item;
    if (shows)
        item = Button(L10n::generic_cancel(), [environment] { dismissInnermostLevel(environment); })
                   .foregroundColor(ColorAssets::componentsMainNavigationIosOnlyAction());
    return content.toolbar({ToolbarItemAt(ToolbarPlacement::leading, item)});
}

AnyView dynamicLeadingCancelToolbarItem(const AnyView& content, bool isVisible) {
    return content.modifier(DynamicLeadingCancelToolbarItem{isVisible});
}

} // namespace hvk
