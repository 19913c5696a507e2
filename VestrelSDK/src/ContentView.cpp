/*
 * Composes the root from the inside out: tabs, loading cover, login gate, start-up answer,
 * presentations. The cover follows `financialOverviewType`, so it also returns when the type
 * becomes absent again.
 */
#include "VestrelSDK/ContentView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/App/TabsView.h"
#include "VestrelCore/UI/CoreViewModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "ui/Views.h"

namespace hvk {

// The order matters: the navigation modifier is outermost, so what the root level presents lies
// above the start-up answer too.
AnyView rootComposition(const AnyView& stack, const std::shared_ptr<NavigationModel>& navigationModel) {
    return navigationModifier(coreView(stack, urlFromStaticString("//startup")), navigationModel);
}

AnyView ContentView::body(ViewContext& cx) const {
    auto& core = cx.environmentObject<AppCore>();
    cx.environmentObjectToActOn<NavigationModel>();
    auto navigationModel = cx.environmentValues().object<NavigationModel>();
    auto tabsViewModel = cx.stateObject([] { return std::make_shared<TabsViewModel>(); });

    // A `ZStack` draws later layers in front, so the loading view must be added after the tabs.
    std::vector<AnyView> layers{TabsView{tabsViewModel}};
    if (!core.financialOverviewType.value())
        layers.push_back(LoadingView{.scheme = LoadingViewScheme::blur, .label = nullptr, .animationInsertionDelay = 0});
    // Until the user is logged in, the login route stands in place of the tabs.
    return rootComposition(loginRequired(ZStack(ZStackOptions{.alignment = Alignment::center}, std::move(layers))),
                           navigationModel);
}

} // namespace hvk
