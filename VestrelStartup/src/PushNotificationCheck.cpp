#include "VestrelCore/Storage/PersistenceKeys.h"
#include "VestrelStartup/StartupChecks.h"
#include "VestrelStartup/StartupScreens.h"

namespace hvk {

namespace {
const std::string notificationCheckDoneKey(PersistenceKeys::notificationStartupCheckDone);
}

PushNotificationCheck::PushNotificationCheck(UserNotificationsClient client, UserDefaults defaults)
    : userNotificationsClient(std::move(client))
    , defaults_(std::move(defaults)) {}

bool PushNotificationCheck::startupCheckDone() const {
    return defaults_.boolean(notificationCheckDoneKey);
}

StartupCheckResults PushNotificationCheck::run(std::function<void()> onRestart, std::function<void()>) const {
    if (!userNotificationsClient.getAuthorizationStatus)
        return passingStartupCheckAnswer();
    auto check = *this;
    return userNotificationsClient.getAuthorizationStatus()
        .setFailureType<StartupCheckErrorCase>()
        .flatMap([check, onRestart](const UNAuthorizationStatus& status) -> StartupCheckResults {
            if (status != UNAuthorizationStatus::notDetermined || check.startupCheckDone())
                return passingStartupCheckAnswer();
            auto model = std::make_shared<PushNotificationViewModel>(onRestart, UNAuthorizationStatus::notDetermined,
                                                                     check.defaults_);
            return blockingStartupCheckAnswer(AnyView(PushNotificationView{model}));
        });
}

} // namespace hvk
