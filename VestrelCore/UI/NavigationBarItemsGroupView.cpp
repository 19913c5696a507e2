/*
 * Lays out two `NavigationBarButton`s side by side, each with a route that its own tap handler
 * presents through the `NavigationModel`.
 */
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NavigationBarButton.h"
#include "ui/Views.h"

namespace hvk {

AnyView NavigationBarItemsGroupView::body(ViewContext& cx) const {
    // Required like any environment object, though the buttons do not read it.
    cx.environmentObject<AppCore>();
    // Both buttons need a route, since one without it dismisses the current presentation instead.
    // The labels give the bare symbols a spoken name.
    return HStack({.alignment = VAlign::center},
                  {
                      AnyView(NavigationBarButton{"magnifyingglass", URL::parse("//search")})
                          .accessibilityLabel(L10n::generic_search_voice()),
                      AnyView(NavigationBarButton{"line.horizontal.3", URL::parse("//contact-menu")})
                          .accessibilityLabel(L10n::generic_menu_voice()),
                  })
        .accessibilityIdentifier("navigation_bar_items_group");
}

} // namespace hvk
