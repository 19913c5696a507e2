#include "VestrelDashboard/Menu/GlobalMenuItem.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/Views.h"

#include <limits>
#include <memory>
#include <optional>

namespace hvk {

namespace {

constexpr double menuItemInfinity = std::numeric_limits<double>::infinity();

/// The icon of an entry as the menu's labels show it.
AnyView menuItemIcon(const std::string& icon) {
    return assetImage(icon).resizable().aspectRatio(ContentMode::fit).frame(20, 20);
}

/// The view a route answers, to be embedded in the list; nothing for a route without a view
/// (the general error screen is a whole screen, no row, header or footer). Asked once, as some
/// routes answer only once.
AnyView menuEmbeddedRouteView(const URL& url) {
    auto answer = AppCore::sharedResponse(url);
    if (!answer || !answer->is<ModularResponse::view>())
        return AnyView();
    return answer->as<ModularResponse::view>()->content.environmentObject(AppCore::sharedPointer());
}

/// The header or footer view of a section: the route's view when it may show.
AnyView menuSectionAccessory(const std::optional<GlobalMenuConfigModel::Item>& item, bool isLoggedIn) {
    if (!item || !GlobalMenuItem::isVisible(item->authState, isLoggedIn))
        return AnyView();
    const auto url = URL::parse(item->destination);
    if (!url)
        return AnyView();
    return menuEmbeddedRouteView(*url);
}

} // namespace

std::string GlobalMenuItem::id() const {
    return destination.absoluteString();
}

bool GlobalMenuItem::isVisible(AuthenticationState state, bool isLoggedIn) {
    return isShown(state, isLoggedIn);
}

AnyView GlobalMenuItem::body(ViewContext& cx) const {
    auto& linkActive = cx.state<bool>(false);
    const bool loggedIn = AppCore::shared().isLoggedIn();
    if (showSheet) {
        if (!isVisible(authState, loggedIn))
            return EmptyView();
        auto title =
            HStack({.alignment = VAlign::center}, {Text(text).font(Typography::bodyMediumM()), Spacer(),
                                                   Image::system("chevron.right")
                                                       .font(Typography::bodyStrongXS())
                                                       .foregroundColor(Color::tertiary)});
        auto label = CenteredLabelStyle{}
                         .makeBody(menuItemIcon(icon).foregroundColor(ColorAssets::standardMain500()), title)
                         .foregroundColor(ColorAssets::typographyText())
                         .frame(FrameSpec{.maxWidth = menuItemInfinity, .alignment = Alignment::leading})
                         .contentShape();
        auto toggle = [linkActive] { linkActive.set(!linkActive.get()); };
        auto url = destination;
        return Button(toggle, label)
            .sheet(linkActive.binding(), [url] { return AppCore::sharedView(url); })
            .accessibilityIdentifier("global_menu_item_" + id());
    }
    if (isDrillDown) {
        if (!isVisible(authState, loggedIn))
            return EmptyView();
        // While its screen is pushed the row keeps the screen it resolved for the push: a route
        // may do work each time it is resolved (the e-bill screen signs on to its portal again),
        // and every render of the menu under the pushed screen (a switch to dark) would resolve
        // it anew.
        const auto pushed =
            cx.state<std::shared_ptr<std::optional<AnyView>>>(std::make_shared<std::optional<AnyView>>())
                .get();
        const bool active = linkActive.get();
        if (!active)
            pushed->reset();
        const std::weak_ptr<std::optional<AnyView>> kept = pushed;
        auto isActive = Binding<bool>([linkActive] { return linkActive.get(); },
                                      [linkActive, kept](bool value) {
                                          if (auto screen = kept.lock(); screen && !value)
                                              screen->reset();
                                          linkActive.set(value);
                                      });
        auto screen = *pushed ? **pushed
                              : drillDownContext(AppCore::sharedView(destination), DrillDownContext::details);
        if (active)
            *pushed = screen;
        return AnyView(NavigationRow(menuItemIcon(icon), Text(text), 0, std::move(screen), isActive))
            .accessibilityIdentifier("global_menu_item_" + id());
    }
    return menuEmbeddedRouteView(destination);
}

std::string GlobalMenuSection::id() const {
    std::string joined;
    for (const auto& item : items)
        joined += item.destination.absoluteString();
    return joined;
}

AnyView GlobalMenuSection::body() const {
    const bool loggedIn = AppCore::shared().isLoggedIn();
    std::vector<AnyView> rows;
    rows.reserve(items.size());
    for (const auto& item : items)
        rows.push_back(AnyView(item).listRowBackground(ColorAssets::backgroundSurface()).id(item.id()));
    return Section(std::move(rows), menuSectionAccessory(header, loggedIn),
                   menuSectionAccessory(footer, loggedIn));
}

} // namespace hvk
