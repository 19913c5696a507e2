#pragma once
// The module of the host "app-settings". "//app-settings/menu" answers the settings menu; every
// other path of the host redirects to it. Its one search entry opens the settings from the search,
// the shortcuts, the tab bar and the menu.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

struct AppSettingsModule {
    static constexpr std::string_view host = "app-settings";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    /// True for every route of the host (exact, case-sensitive); the data is not looked at.
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies() {}
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The settings entry, its texts taken on first use.
    static const std::vector<SearchModel::Result>& searchEntries();
    static URL menuURL();
};

} // namespace hvk
