#include "VestrelCore/App/TabsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "ui/Views.h"

#include <algorithm>
#include <any>
#include <utility>

namespace hvk {

namespace tabs_view {

constexpr const char* firstSelectedTab = "//home";

AnyView tabItemLabel(const SearchModel::Result& entry, bool selected) {
    const auto& iconName = selected ? entry.selectedIcon : entry.tabBarIcon;
    if (!iconName)
        return Text(entry.title);
    return Label(entry.title, assetImage(*iconName).accessibilityLabel(entry.title));
}

/// A tab's root screen, resolved only when the tab is shown.
struct TabRoot {
    URL url;
    std::string title;
    AnyView body(ViewContext& cx) const {
        return cx.environmentObject<AppCore>().view(url, std::any(true)).navigationTitle(title);
    }
};

AnyView tabContent(const std::shared_ptr<NavigationModel>& navigationModel,
                   const SearchModel::Result& entry) {
    // The tab's own navigation stack.
    auto stacked =
        navigationViewWrapped(AnyView(TabRoot{entry.url, entry.title})).environmentObject(navigationModel);
    return drillDownContext(modalContext(stacked, ModalContext::root), DrillDownContext::start);
}

} // namespace tabs_view

AnyView TabsView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto& core = cx.environmentObject<AppCore>();
    auto& navigationModel = cx.environmentObject<NavigationModel>();
    auto selectedTab = cx.state<std::string>(tabs_view::firstSelectedTab);

    std::weak_ptr<NavigationModel> weakNavigation = navigationModel.shared_from_this();
    auto scheduler = core.mainScheduler();
    // A selection that names no tab shows the first one (the selection itself stays as it is).
    std::vector<std::string> routes;
    for (const auto& entry : model.tabs.value())
        routes.push_back(entry.url.absoluteString());
    Binding<std::string> selection(
        [selectedTab, routes] {
            const auto& current = selectedTab.get();
            if (routes.empty() || std::find(routes.begin(), routes.end(), current) != routes.end())
                return current;
            return routes.front();
        },
        [selectedTab, weakNavigation, scheduler](std::string route) {
            // Tapping the selected tab again takes its stack back to the root.
            if (route == selectedTab.get())
                scheduler->schedule([weakNavigation] {
                    if (auto navigation = weakNavigation.lock())
                        navigation->rootViewID = UUID::random();
                });
            selectedTab.set(std::move(route));
        });

    std::vector<Tab> tabs;
    auto navigationPointer = navigationModel.shared_from_this();
    for (const auto& entry : model.tabs.value()) {
        const auto& route = entry.url.absoluteString();
        tabs.push_back(Tab{route, tabs_view::tabItemLabel(entry, route == selectedTab.get()),
                           tabs_view::tabContent(navigationPointer, entry)});
    }
    return TabView(selection, std::move(tabs)).id(navigationModel.rootViewID.value().uuidString());
}

} // namespace hvk
