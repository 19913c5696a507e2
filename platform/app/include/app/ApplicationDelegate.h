#pragma once
// The delegate the application is started with: launch and the configuration of each scene.
#include "app/Scene.h"
#include "notifications/UNNotificationTypes.h"

#include <optional>

namespace hvk {

/// What the app was launched with (a push payload under "remoteNotification", for example).
using LaunchOptions = NotificationUserInfo;

/// Every operation is optional, as on the platform: the defaults launch and give scenes no delegate.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(const std::optional<LaunchOptions>&) { return true; }
    virtual SceneConfiguration configurationForConnectingSceneSession(const SceneSession&,
                                                                      const SceneConnectionOptions&) {
        return {};
    }
};

} // namespace hvk
