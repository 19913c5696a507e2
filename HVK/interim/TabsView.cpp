// Until the tab view lands: an empty root that needs what the real one needs.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/TabsView.h"
#include "ui/Views.h"

namespace hvk {

AnyView TabsView::body(ViewContext& cx) const {
    cx.environmentObject<AppCore>();
    cx.environmentObject<NavigationModel>();
    return VStack(std::vector<AnyView>{}).accessibilityIdentifier("tabs_view");
}

} // namespace hvk
