/*
 * Closes a presentation in two steps: the navigation level is dismissed only if the route shown
 * there is one of the caller's, and the caller's flag is cleared in either case.
 */
#include "Menu/PresentationClosing.h"

#include "VestrelCore/App/NavigationModel.h"

#include <algorithm>

namespace hvk::dashboard_menu {

bool levelShowsRoute(const NavigationModel& level, std::initializer_list<std::string_view> hosts) {
    // The level that a dismissal closes: the innermost one, as `NavigationModel::dismiss` picks it.
    const NavigationModel* innermost = &level;
    while (auto next = innermost->child())
        innermost = next.get();
    // The shown route is kept in the presenter's state, not in the presented level; a root level
    // has no presenter and so yields false.
    const auto presenter = innermost->parent();
    if (!presenter || !presenter->state.value())
        return false;
    const auto host = presenter->state.value()->url.host();
    return host && std::ranges::find(hosts, std::string_view(*host)) != hosts.end();
}

void closePresentation(NavigationModel* level, std::initializer_list<std::string_view> hosts,
                       const Binding<bool>& isPresented) {
    if (level && levelShowsRoute(*level, hosts))
        level->dismiss();
    isPresented.set(false);
}

} // namespace hvk::dashboard_menu
