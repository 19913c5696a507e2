#pragma once
// The module of the host "app-settings": the settings menu, the notifications overview, the
// accounts with alerts, one account's alerts and the devices registered for push messages. Every
// other path of the host redirects to the menu. It registers the notification-settings calls and
// offers two search entries (the settings and the notifications overview) to the search, the
// shortcuts, the tab bar and the global menu.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Models/AccountType.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class ProfileViewModel;

struct AppSettingsModule {
    static constexpr std::string_view host = "app-settings";

    /// The screens of the host, by the route's last path component.
    enum class Route {
        menu,
        notificationsOverview,
        notificationsAccounts,
        notificationsActiveDevices,
        other
    };
    static Route route(const URL& url);
    /// Whose alerts "notifications-accounts" opens: none without an "id" (the list of accounts).
    struct AccountAlertsTarget {
        std::string id;
        std::string title;
        std::optional<AccountType> type;
    };
    static std::optional<AccountAlertsTarget> accountAlertsTarget(const URL& url, const std::any& data);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    /// True for every route of the host (exact, case-sensitive); the data is not looked at.
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The two entries, their texts taken on first use.
    static const std::vector<SearchModel::Result>& searchEntries();
    static URL menuURL();
    /// The profile every settings menu observes: made on the first menu, kept for the process.
    static const std::shared_ptr<ProfileViewModel>& profileViewModel();
};

} // namespace hvk
