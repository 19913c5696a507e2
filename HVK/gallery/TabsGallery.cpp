#include "TabsGallery.h"

#include "GalleryRoutes.h"
#include "VestrelCore/App/TabsView.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk::gallery {

namespace tabs_gallery {

struct TestTab {
    const char* name;
    const char* title;
    std::optional<std::string> icon;
    std::optional<std::string> selectedIcon;
};

const std::vector<TestTab>& testTabs() {
    static const std::vector<TestTab> tabs{
        {"overview", "Overview", "Icons/MainNavigation/Home/Outlined-24",
         "Icons/MainNavigation/Home/Inverted-24"},
        {"cards", "Cards", "Icons/MainNavigation/Cards/Outlined-24",
         "Icons/MainNavigation/Cards/Inverted-24"},
        {"plain", "Plain", std::nullopt, std::nullopt},
    };
    return tabs;
}

std::string routeOf(const TestTab& tab) {
    return std::string(tabsRoute) + "/" + tab.name;
}

/// A tab's root, with a link that pushes a detail screen, so a re-tap visibly pops back.
struct TestTabScreen {
    std::string name;
    std::string title;
    AnyView body(ViewContext&) const {
        auto details = [title = title, name = name] {
            return AnyView(Text(title + " details").accessibilityIdentifier("tabs_gallery_details_" + name));
        };
        return VStack({Text(title + " screen").accessibilityIdentifier("tabs_gallery_screen_" + name),
                       NavigationLink(Text("Open details"), details)
                           .accessibilityIdentifier("tabs_gallery_open_details")});
    }
};

} // namespace tabs_gallery

std::vector<SearchModel::Result> tabsGalleryEntries() {
    std::vector<SearchModel::Result> entries;
    for (const auto& tab : tabs_gallery::testTabs())
        entries.push_back(SearchModel::Result::make({.title = tab.title,
                                                     .summary = "Gallery tab",
                                                     .tabBarIcon = tab.icon,
                                                     .selectedIcon = tab.selectedIcon,
                                                     .provider = "Gallery",
                                                     .url = *URL::parse(tabs_gallery::routeOf(tab)),
                                                     .contexts = {SearchModel::Result::Context::tab()}}));
    return entries;
}

AnyView tabsGalleryPage() {
    struct Page {
        AnyView body(ViewContext& cx) const {
            auto model = cx.stateObject([] {
                auto made = std::make_shared<TabsViewModel>();
                made->tabsDeepLinks.clear();
                for (const auto& tab : tabs_gallery::testTabs())
                    made->tabsDeepLinks.push_back(tabs_gallery::routeOf(tab));
                made->loadTabs();
                return made;
            });
            return AnyView(TabsView{model}).accessibilityIdentifier("tabs_gallery");
        }
    };
    return AnyView(Page{});
}

std::optional<AnyView> tabsGalleryScreen(const URL& url) {
    for (const auto& tab : tabs_gallery::testTabs())
        if (url.absoluteString() == tabs_gallery::routeOf(tab))
            return AnyView(tabs_gallery::TestTabScreen{tab.name, tab.title});
    return std::nullopt;
}

} // namespace hvk::gallery
