#include "MenuRoutes.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <limits>

namespace hvk::gallery {

namespace {

/// What a stand-in sheet says, and the identifiers the tests find it by.
struct StandIn {
    const char* title;
    const char* text;
    const char* navigationTitle;
    const char* identifier;
};

std::optional<StandIn> standInFor(const URL& url) {
    const auto host = url.host();
    if (host == "contact-menu")
        return StandIn{"The app's menu",
                       "Contacts, settings and the logout come with the dashboard, which this build does not have.",
                       "Menu", "route_contact_menu"};
    if (host == "contact-sheet")
        return StandIn{"Contact the bank",
                       "The hotline and the bank's other contacts come with the dashboard, which this build does not have.",
                       "Contact", "route_contact_sheet"};
    return std::nullopt;
}

AnyView standInSheet(const StandIn& standIn, Binding<bool> isPresented) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::string identifier = standIn.identifier;
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      Text(standIn.title).font(Typography::titleStrongL()).foregroundColor(ColorAssets::typographyTitle()),
                      Text(standIn.text).font(Typography::bodyRegularM()).foregroundColor(ColorAssets::typographyText()),
                      Button("Close", [isPresented] { isPresented.set(false); }).accessibilityIdentifier(identifier + "_close"),
                      Spacer(),
                  })
        .padding(16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .navigationTitle(standIn.navigationTitle)
        .accessibilityIdentifier(identifier);
}

} // namespace

std::optional<ModularResponse> MenuRoutesModule::response(const URL& url, const std::any& data) {
    auto standIn = standInFor(url);
    if (!standIn)
        return std::nullopt;
    // The presenter's flag; without one the sheet gets a flag that reads false and ignores writes.
    const auto* flag = std::any_cast<Binding<bool>>(&data);
    auto isPresented = flag && *flag ? *flag : Binding<bool>::constant(false);
    return ModularResponse::makeView([standIn = *standIn, isPresented] { return standInSheet(standIn, isPresented); });
}

bool MenuRoutesModule::canHandle(const URL& url, const std::any&) {
    return standInFor(url).has_value();
}

} // namespace hvk::gallery
