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
    standard.backgroundColor = ColorAssets::backgroundSurface();
    for (auto* appearance : {&transparent, &standard})
        appearance->largeTitleTextAttributes = {ColorAssets::typographyTitle(), fonts.titleStrongXL()};
    for (auto* appearance : {&transparent, &standard})
        appearance->titleTextAttributes = {ColorAssets::typographyText(), fonts.titleMediumM()};
    return {transparent, standard};
}

UINavigationBarAppearance NavigationBarAppearance::makeMainNavigationAppearance() {
    UINavigationBarAppearance appearance;
    appearance.largeTitleTextAttributes = {ColorAssets::typographyTitle(), std::nullopt};
    appearance.configureWithDefaultBackground();
    appearance.backgroundColor = ColorAssets::componentsMainNavigationFill();
    return appearance;
}

} // namespace hvk
