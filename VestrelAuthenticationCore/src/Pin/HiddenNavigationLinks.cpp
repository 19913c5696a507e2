/*
 * Places an empty navigation link behind a view, so that isActive alone opens the destination,
 * without a visible control.
 */
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"

namespace hvk {

AnyView hiddenNavigationLink(const AnyView& view, Binding<bool> isActive, std::function<AnyView()> destination) {
    return view.background(NavigationLink(std::move(isActive), std::move(destination), EmptyView()),
                           Alignment::center);
}

} // namespace hvk
