#include "VestrelCore/Networking/NotificationAuthorization.h"

#include "notifications/UNUserNotificationCenter.h"

namespace hvk {

void requestNotificationAuthorizationStatus(std::function<void(UNAuthorizationStatus)> then) {
    UNUserNotificationCenter::current()->getNotificationSettings(
        [then = std::move(then)](UNNotificationSettings settings) {
            if (then)
                then(settings.authorizationStatus);
        });
}

} // namespace hvk
