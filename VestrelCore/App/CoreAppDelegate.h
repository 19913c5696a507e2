#pragma once
// The application delegate of the core module: at launch it starts the push client and the
// back-end push registration after each login, then hands push tokens, push messages and
// tapped notifications to `AppCore`. The app module's delegate derives from it.
#include "VestrelCore/Networking/PushDeviceRegistration.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "di/Container.h"
#include "di/Injected.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "push/Pinpoint.h"
#include "reactive/AnyCancellable.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

class AppCore;

class CoreAppDelegate : public UNUserNotificationCenterDelegate,
                        public RemoteNotificationsDelegate,
                        public std::enable_shared_from_this<CoreAppDelegate> {
public:
    /// The platform objects the delegate works with; tests give their own.
    struct Platform {
        std::shared_ptr<UNUserNotificationCenter> center;
        std::shared_ptr<NotificationApplication> application;
        std::function<std::shared_ptr<Pinpoint>(PinpointConfiguration)> makePinpoint;
        PushDeviceContext device;
        Container* container = nullptr;
        AppCore* appCore = nullptr;

        static Platform live();
    };

    CoreAppDelegate();
    explicit CoreAppDelegate(Platform platform);
    ~CoreAppDelegate() override;

    /// The devices calls, resolved from the container on first use.
    LazyInjected<VeslApiDevicesProtocol> api;
    /// Subscriptions owned for the life of the delegate.
    CancellableSet cancellables;

    /// Sets the appearance, starts push, becomes the notification centre's delegate. Make the
    /// delegate with `std::make_shared`: the platform holds it weakly.
    virtual bool didFinishLaunchingWithOptions(const std::optional<LaunchOptions>& launchOptions);
    /// The looks of the bars and controls made afterwards: the navigation bars take the design
    /// system's pair (standard and scroll edge).
    virtual void setUpAppearance();
    /// Starts the push client (targeting on, analytics events off) and the registration after login.
    void setUpPinpoint(const std::optional<LaunchOptions>& launchOptions);
    /// Registers this device with the back-end unless its identifier was registered already.
    void registerDeviceForPushIfNeeded();

    void didRegisterForRemoteNotifications(const Data& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const Error& error) override;
    void didReceiveRemoteNotification(const NotificationUserInfo& userInfo,
                                      std::function<void(UIBackgroundFetchResult)> completion) override;
    void willPresentNotification(UNUserNotificationCenter& center, const UNNotification& notification,
                                 std::function<void(UNNotificationPresentationOptions)> completion) override;
    void didReceiveNotificationResponse(UNUserNotificationCenter& center,
                                        const UNNotificationResponse& response,
                                        std::function<void()> completion) override;

private:
    Platform platform_;
};

} // namespace hvk
