/*
 * Gathers startup values from the shared DefaultConfig into one plain struct. The four reads are
 * independent, so one that yields nothing leaves its field unset and the rest still load. Themes
 * and menu become shared const objects.
 */
#include "VestrelCore/App/AppCoreConfiguration.h"

#include "VestrelCore/Configuration/DefaultConfig.h"

namespace hvk {

AppCoreConfiguration AppCoreConfiguration::fromDefaultConfig() {
    AppCoreConfiguration configuration;
    auto& config = DefaultConfig::shared();
    if (auto style = config.themes())
        configuration.themes = std::make_shared<const StyleConfigModel>(std::move(*style));
    if (auto shortcuts = config.shortcutsConfig())
        configuration.defaultShortcuts = shortcuts->defaultShortcuts;
    if (auto tabs = config.tabsConfig())
        configuration.tabs = tabs->defaultTabs;
    if (auto menu = config.globalMenuConfig())
        configuration.globalMenuConfig = std::make_shared<const GlobalMenuConfigModel>(std::move(*menu));
    return configuration;
}

} // namespace hvk
