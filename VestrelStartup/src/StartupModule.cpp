#include "VestrelStartup/StartupModule.h"

#include "VestrelCore/App/OpenSettingsClient.h"
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelStartup/SplashScreen.h"
#include "VestrelStartup/StartupCheck.h"
#include "di/Container.h"

namespace hvk {

namespace {
constexpr const char* startupHost = "startup";
}

bool StartupModule::canHandle(const URL& url, const std::any&) {
    auto host = url.host();
    return host && *host == startupHost;
}

std::optional<ModularResponse> StartupModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    // Copied: an action may start a run of the checks, which replaces the list.
    const std::vector<TodoBuilder> todos = TodoStorage::shared().todos.value();
    for (const auto& builder : todos) {
        if (builder.item && builder.item->action == url && builder.action)
            return builder.action();
    }
    if (const auto* content = std::any_cast<AnyView>(&data))
        return ModularResponse::makeView(content->modifier(SplashScreenViewModifier{}));
    return std::nullopt;
}

void StartupModule::registerDependencies() {
    auto& container = Container::shared();
    container.register_<UserNotificationsClient>([] { return UserNotificationsClient::live(); });
    container.register_<UserNotificationCenter>(
        [] { return std::make_shared<SystemUserNotificationCenter>(UNUserNotificationCenter::current()); });
    container.register_<OpenSettingsClient>([] { return OpenSettingsClient::live(); });
}

} // namespace hvk
