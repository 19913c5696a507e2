#pragma once
// The application delegate of the core module: made first, so its first resolution runs the app's
// service registration; at launch it sets the bars' and controls' looks, starts the push client
// and the back-end push registration after each login, then hands push tokens, push messages and
// tapped notifications to `AppCore`. The app module's delegate derives from it.
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Networking/PushDeviceRegistration.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "app/ApplicationDelegate.h"
#include "di/Container.h"
#include "di/Injected.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "push/Pinpoint.h"
#include "reactive/AnyCancellable.h"
#include "ui/ControlAppearance.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AppCore;

class CoreAppDelegate : public ApplicationDelegate,
                        public UNUserNotificationCenterDelegate,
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
        /// Asked for only when needed: the delegate is made before `AppCore`.
        std::function<AppCore&()> appCore;

        static Platform live();
    };

    CoreAppDelegate();
    explicit CoreAppDelegate(Platform platform);
    ~CoreAppDelegate() override;

    /// The devices calls, resolved when the delegate is made: the first resolution of the process.
    Injected<VeslApiDevicesProtocol> api;
    /// The fonts of the bars and controls, resolved right after `api`.
    Injected<FontProvider> font;
    /// Subscriptions owned for the life of the delegate.
    CancellableSet cancellables;

    /// Sets the appearance, starts push, becomes the notification centre's delegate. Make the
    /// delegate with `std::make_shared`: the platform holds it weakly.
    bool didFinishLaunchingWithOptions(const std::optional<LaunchOptions>& launchOptions) override;
    /// The looks of the bars and controls made afterwards: the navigation bars take the design
    /// system's pair (standard and scroll edge).
    virtual void setUpAppearance();
    /// The tab bars' look: `bodyMediumXXS` at the caption-1 size of the medium text size (fixed),
    /// "componentsTabBarFill" behind, "componentsTabBarActive" selected and "componentsTabBarOn"
    /// otherwise, the same at the scroll edge.
    static TabBarLooks tabBarLooks(const FontProvider& fonts);
    /// Switches, page controls and segmented controls.
    static ControlLooks controlLooks(const FontProvider& fonts);
    /// Starts the push client (targeting on, analytics events off) and the registration after login.
    void setUpPinpoint(const std::optional<LaunchOptions>& launchOptions);
    /// Asks for the session's contract, then registers this device with the back-end unless it
    /// was registered already for that contract.
    void registerDeviceForPushIfNeeded();
    /// The registration for a known contract identification.
    void registerDeviceForContractIfNeeded(const std::string& contractIdentification);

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
