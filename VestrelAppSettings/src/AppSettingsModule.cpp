#include "VestrelAppSettings/AppSettingsModule.h"

#include "VestrelAppSettings/AppSettingsMenu.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

namespace hvk {

URL AppSettingsModule::menuURL() {
    static const URL url = urlFromStaticString("//app-settings/menu");
    return url;
}

bool AppSettingsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

std::optional<ModularResponse> AppSettingsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    // Only the last component counts, so any route of the host ending in "menu" is the menu.
    if (url.lastPathComponent() == "menu")
        return ModularResponse::makeView([] { return AppSettingsMenu::live(); });
    return ModularResponse(ModularResponse::redirect{menuURL(), std::any()});
}

const std::vector<SearchModel::Result>& AppSettingsModule::searchEntries() {
    using Result = SearchModel::Result;
    static const std::vector<Result> entries{Result::make({
        .title = L10n::profile_settings_title(),
        .summary = L10n::appsettings_app_settings_summary(),
        .icon = "Icons/MainNavigation/Settings/Outlined-24",
        .tabBarIcon = "Icons/MainNavigation/Settings/Outlined-24",
        .selectedIcon = "Icons/MainNavigation/Settings/Inverted-24",
        .shortcutIcon = "Icons/Admin/Settings/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::profile_settings_title(),
        .url = urlFromStaticString("//app-settings"),
        .type = Result::ResultType::settings,
        .keywords = L10n::app_settings_module_keywords_ios(),
        .dismissible = false,
        .contexts = {Result::Context::tab(), Result::Context::shortcut(),
                     Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    })};
    return entries;
}

SearchPublisher AppSettingsModule::search(std::string_view text,
                                          const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, searchEntries());
}

} // namespace hvk
