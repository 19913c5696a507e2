#include "VestrelCore/UI/NavigationViewWrappedModifier.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Views.h"

namespace hvk {

AnyView NavigationViewWrappedModifier::body(const AnyView& content, ViewContext&) const {
    // One column on every width; bar buttons and links inside take the navigation action colour.
    return NavigationStack(content).tint(ColorAssets::componentsMainNavigationIosOnlyAction());
}

AnyView navigationViewWrapped(const AnyView& content) {
    return content.modifier(NavigationViewWrappedModifier{});
}

} // namespace hvk
