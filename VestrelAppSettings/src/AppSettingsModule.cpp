/*
 * Answers the URLs of the app settings area with the screen that belongs to each, and offers two
 * of those screens to the app's search. A request passes canHandle, which compares the host, then
 * route, which sorts it by its last path component, and response builds the view for that route.
 * An address of this host with no screen of its own is redirected to the menu. The profile view
 * model and the search entries are each created on first use and shared from then on, so later
 * calls see the same objects.
 */
#include "VestrelAppSettings/AppSettingsModule.h"

#include "VestrelAppSettings/Alerts/AccountEventsView.h"
#include "VestrelAppSettings/Alerts/AccountEventsViewModel.h"
#include "VestrelAppSettings/Alerts/AccountsNotificationsOverview.h"
#include "VestrelAppSettings/Api/AppSettingsDevices.h"
#include "VestrelAppSettings/Api/VeslApiNotificationSettings.h"
#include "VestrelAppSettings/AppSettingsMenu.h"
#include "VestrelAppSettings/Devices/NotificationsChannelDetails.h"
#include "VestrelAppSettings/Overview/NotificationsOverview.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "di/Container.h"

namespace hvk {

// The address is parsed on the first call only; each caller gets its own copy.
URL AppSettingsModule::menuURL() {
    static const URL url = urlFromStaticString("//app-settings/menu");
    return url;
}

// Decides by host alone: the path is not looked at, so an unknown path under this host is still
// accepted and left to the redirect in response. A URL without a host is refused.
bool AppSettingsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

AppSettingsModule::Route AppSettingsModule::route(const URL& url) {
    // Only the last component counts: "//app-settings/a/menu" is the menu as well.
    const auto last = url.lastPathComponent();
    // The comparisons are exact, including upper and lower case: "Menu" falls through to
    // Route::other.
    if (last == "menu")
        return Route::menu;
    if (last == "notifications-overview")
        return Route::notificationsOverview;
    if (last == "notifications-accounts")
        return Route::notificationsAccounts;
    if (last == "notifications-active-devices")
        return Route::notificationsActiveDevices;
    return Route::other;
}

// One profile view model for the whole process, made at the first menu request. Each menu is given
// this same pointer, so what one menu has loaded is there for the next one.
const std::shared_ptr<ProfileViewModel>& AppSettingsModule::profileViewModel() {
    static const auto profile = std::make_shared<ProfileViewModel>();
    return profile;
}

// Tells a request for one account's alerts from a request for the list of accounts. With
// "?id=42&title=Savings" the target has id "42" and title "Savings"; with "?title=Savings" alone
// there is no target, as the id is what names the account.
std::optional<AppSettingsModule::AccountAlertsTarget>
AppSettingsModule::accountAlertsTarget(const URL& url, const std::any& data) {
    const auto query = queryParameters(url);
    const auto id = query.find("id");
    if (id == query.end())
        return std::nullopt;
    // A missing title does not spoil the target: it becomes an empty string, while a missing id
    // has already ended the function above.
    const auto title = query.find("title");
    // The pointer form of any_cast gives null instead of throwing when data is empty or holds
    // another type, so the account type is simply left out then.
    const auto* kind = std::any_cast<AccountType>(&data);
    return AccountAlertsTarget{.id = id->second,
                               .title = title == query.end() ? std::string() : title->second,
                               .type = kind ? std::optional(*kind) : std::nullopt};
}

// An empty result means the URL belongs to another host; every URL of this host gets either a view
// or a redirect.
std::optional<ModularResponse> AppSettingsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    switch (route(url)) {
    case Route::menu:
        return ModularResponse::makeView(
            AppSettingsMenu::live(profileViewModel(), DefaultConfig::shared().enableTerminateContract()));
    case Route::notificationsOverview:
        return ModularResponse::makeView(NotificationsOverview{});
    case Route::notificationsAccounts:
        // The same path serves two screens: with an id in the query it opens the events of that
        // account, without one the overview of the accounts.
        if (auto target = accountAlertsTarget(url, data))
            return ModularResponse::makeView(AccountEventsView(std::make_shared<AccountEventsViewModel>(
                std::move(target->id), std::move(target->title), target->type)));
        return ModularResponse::makeView(AccountsNotificationsOverview{});
    case Route::notificationsActiveDevices:
        return ModularResponse::makeView(NotificationsChannelDetails{});
    case Route::other:
        break;
    }
    // The last component of menuURL is "menu", so the redirected request ends at Route::menu and
    // cannot come back here. It carries an empty std::any: data sent with the first request is
    // dropped.
    return ModularResponse(ModularResponse::redirect{menuURL(), std::any()});
}

// The registration goes first because its result says whether the app runs offline, and the device
// answers are registered to match.
void AppSettingsModule::registerDependencies() {
    auto registration = registerApiClient<VeslApiNotificationSettingsProtocol, VeslApiNotificationSettings,
                                          VeslOfflineMocksNotificationSettings>();
    registerAppSettingsDeviceAnswers(Container::shared(), registration.isOffline());
}

// The texts are read from L10n on the first call and kept for the life of the process. The first
// entry's address names no screen, so opening it goes through the redirect to the menu; the second
// leads straight to the notifications overview.
const std::vector<SearchModel::Result>& AppSettingsModule::searchEntries() {
    using Result = SearchModel::Result;
    using Context = Result::Context;
    static const std::vector<Result> entries{
        Result::make({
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
            .contexts = {Context::tab(), Context::shortcut(),
                         Context::globalMenu(Result::GlobalMenuContext::drillDown)},
        }),
        Result::make({
            .title = L10n::appsettings_notifications_overview_title(),
            .summary = L10n::appsettings_notifications_overview_title(),
            .icon = "Icons/MainNavigation/NotificationsOn/Outlined-24",
            .tabBarIcon = "Icons/MainNavigation/NotificationsOn/Outlined-24",
            .selectedIcon = "Icons/MainNavigation/NotificationsOn/Inverted-24",
            .shortcutIcon = "Icons/MainNavigation/NotificationsOn/Outlined-24",
            .confidence = 1.0F,
            .provider = L10n::profile_settings_title(),
            .url = urlFromStaticString("//app-settings/notifications-overview"),
            .type = Result::ResultType::settings,
            .keywords = L10n::app_settings_notification_keywords(),
            .dismissible = false,
            .contexts = {Context::tab(), Context::globalMenu(Result::GlobalMenuContext::drillDown)},
        }),
    };
    return entries;
}

// Text and context are passed on unread; this module contributes only its fixed list of entries.
SearchPublisher AppSettingsModule::search(std::string_view text,
                                          const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, searchEntries());
}

} // namespace hvk
