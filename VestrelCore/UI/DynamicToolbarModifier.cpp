#include "VestrelCore/UI/DynamicToolbarModifier.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"
#include "ui/Views.h"

#include <optional>

namespace hvk {

namespace {

/// The leading item of a screen: Cancel when modal, nothing on a pushed detail, else the group.
std::optional<AnyView> dynamicToolbarItem(const EnvironmentValues& environment) {
    if (environment.get<ModalContextKey>() == ModalContext::modal)
        // The level is looked up when Cancel is tapped, as an environment object is read.
        return Button(L10n::generic_cancel(), [environment] {
            auto level = environment.object<NavigationModel>();
            if (!level)
                detail::uiFatalError("no environment object of type NavigationModel above the dynamic toolbar");
            level->dismiss();
        });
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

} // namespace hvk
