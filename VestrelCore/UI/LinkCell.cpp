/*
 * Makes a tappable row from an internal route: AppCore supplies the screen, drillDownContext wraps
 * it for details, and a NavigationLink pushes the result.
 */
#include "VestrelCore/UI/LinkCell.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "ui/Views.h"

namespace hvk {

AnyView LinkCell::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    auto destination = drillDownContext(appCore.view(url), DrillDownContext::details);
    return NavigationLink(Label(label, icon.value_or(AnyView())), [destination] { return destination; });
}

} // namespace hvk
