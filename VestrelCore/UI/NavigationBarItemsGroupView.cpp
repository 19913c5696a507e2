#include "VestrelCore/UI/NavigationBarItemsGroupView.h"

#include "VestrelCore/App/AppCore.h"
#include "ui/Views.h"

namespace hvk {

AnyView NavigationBarItemsGroupView::body(ViewContext& cx) const {
    cx.environmentObject<AppCore>();
    return HStack({}).accessibilityIdentifier("navigation_bar_items_group");
}

} // namespace hvk
