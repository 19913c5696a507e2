/*
 * Builds bar appearances and flattens them into the looks the UI layer draws. An appearance
 * carries a background and title attributes; look() translates one at a time, and
 * installAppearances() and mainNavigationLooks() put the results into the states for scrolled
 * content and the scroll edge. The state kept here is the font provider, held from the first
 * makeAppearances() call without arguments.
 */
#include "VestrelCore/Design/NavigationBarAppearance.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"

namespace hvk {

std::pair<UINavigationBarAppearance, UINavigationBarAppearance> NavigationBarAppearance::makeAppearances() {
    static FontProviderSlot slot(FontProviderSlot::fromSharedContainer());
    return makeAppearances(slot.provider());
}

std::pair<UINavigationBarAppearance, UINavigationBarAppearance>
NavigationBarAppearance::makeAppearances(const FontProvider& fonts) {
    UINavigationBarAppearance transparent, standard;
    transparent.configureWithTransparentBackground();
    standard.configureWithDefaultBackground();
    // Set after the configure call, which clears backgroundColor; the other way round the bar
    // would lose its surface colour.
    standard.backgroundColor = ColorAssets::backgroundSurface();
    // The list holds pointers, so both loops write to the two locals and not to copies.
    for (auto* appearance : {&transparent, &standard})
        appearance->largeTitleTextAttributes = {ColorAssets::typographyTitle(), fonts.titleStrongXL()};
    for (auto* appearance : {&transparent, &standard})
        appearance->titleTextAttributes = {ColorAssets::typographyText(), fonts.titleMediumM()};
    return {transparent, standard};
}

UINavigationBarAppearance NavigationBarAppearance::makeMainNavigationAppearance() {
    UINavigationBarAppearance appearance;
    appearance.largeTitleTextAttributes = {ColorAssets::typographyTitle(), std::nullopt};
    // Leaves the title colour set above in place but clears the background colour, so the fill has
    // to follow.
    appearance.configureWithDefaultBackground();
    appearance.backgroundColor = ColorAssets::componentsMainNavigationFill();
    return appearance;
}

NavigationBarLook NavigationBarAppearance::look(const UINavigationBarAppearance& appearance) {
    NavigationBarLook look;
    switch (appearance.background) {
    case UINavigationBarAppearance::Background::none:
        break;
    case UINavigationBarAppearance::Background::transparent:
        look.background = NavigationBarLook::Background::transparent;
        break;
    case UINavigationBarAppearance::Background::default_:
        // Without a colour the look keeps its initial background, the same result as for none.
        if (appearance.backgroundColor) {
            look.background = NavigationBarLook::Background::colored;
            look.backgroundColor = appearance.backgroundColor;
        }
        break;
    }
    look.titleColor = appearance.titleTextAttributes.foregroundColor;
    look.titleFont = appearance.titleTextAttributes.font;
    look.largeTitleColor = appearance.largeTitleTextAttributes.foregroundColor;
    look.largeTitleFont = appearance.largeTitleTextAttributes.font;
    return look;
}

void NavigationBarAppearance::installAppearances() {
    // Both halves have the same type, so the compiler would not catch a swap: the transparent one
    // comes first.
    auto [transparent, standard] = makeAppearances();
    NavigationBarLooks::setAppearance({.standard = look(standard), .scrollEdge = look(transparent)});
}

NavigationBarLooks NavigationBarAppearance::mainNavigationLooks() {
    const auto main = look(makeMainNavigationAppearance());
    return {.standard = main, .scrollEdge = main};
}

} // namespace hvk
