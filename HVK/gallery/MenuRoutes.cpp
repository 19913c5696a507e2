#include "MenuRoutes.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <limits>

namespace hvk::gallery {

namespace {

bool isMenuRoute(const URL& url) {
    return url.host() == "contact-menu";
}

AnyView standInMenu(Binding<bool> isPresented) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      Text("The app's menu").font(Typography::titleStrongL()).foregroundColor(ColorAssets::typographyTitle()),
                      Text("Contacts, settings and the logout come with the dashboard, which this build does not have.")
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::typographyText()),
                      Button("Close", [isPresented] { isPresented.set(false); })
                          .accessibilityIdentifier("route_contact_menu_close"),
                      Spacer(),
                  })
        .padding(16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .navigationTitle("Menu")
        .accessibilityIdentifier("route_contact_menu");
}

} // namespace

std::optional<ModularResponse> MenuRoutesModule::response(const URL& url, const std::any& data) {
    if (!isMenuRoute(url))
        return std::nullopt;
    // The presenter's flag; without one the sheet gets a flag that reads false and ignores writes.
    const auto* flag = std::any_cast<Binding<bool>>(&data);
    auto isPresented = flag && *flag ? *flag : Binding<bool>::constant(false);
    return ModularResponse::makeView([isPresented] { return standInMenu(isPresented); });
}

bool MenuRoutesModule::canHandle(const URL& url, const std::any&) {
    return isMenuRoute(url);
}

} // namespace hvk::gallery
