#include "VestrelCore/UI/NavigationBarModifiers.h"

#include "VestrelCore/Design/NavigationBarAppearance.h"
#include "ui/NavigationBarLook.h"

namespace hvk {

AnyView TransparentNavigationBarModifier::body(const AnyView& content) const {
    // New appearances at every build, so repeated builds give the same bar. The pair goes on
    // this screen only: setting it as the default of every bar would leak this screen's look
    // to screens opened later, with nothing to undo it when this one goes.
    auto [transparent, standard] = NavigationBarAppearance::makeAppearances();
    return content.navigationBarLooks({.standard = NavigationBarAppearance::look(standard),
                                       .scrollEdge = NavigationBarAppearance::look(transparent)});
}

AnyView BankLogoNavigationBarModifier::body(const AnyView& content) const {
    return content.navigationBarLooks(NavigationBarAppearance::mainNavigationLooks());
}

AnyView transparentNavigationBar(const AnyView& content) {
    return content.modifier(TransparentNavigationBarModifier{});
}

AnyView bankLogoNavigationBar(const AnyView& content) {
    return content.modifier(BankLogoNavigationBarModifier{});
}

} // namespace hvk
