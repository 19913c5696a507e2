/*
 * Connects the system's launch and notification callbacks to AppCore. Launching installs the
 * appearances, creates the push client and subscribes to the login state; a login then registers
 * the device with the back-end unless a stored marker shows that this was done. Device tokens go
 * to the push client and into AppCore's pushToken. Incoming notifications are passed to AppCore's
 * handlers, directly or after the user responds to them. The system services are reached through
 * platform_, so another Platform can replace them.
 */
#include "VestrelCore/App/CoreAppDelegate.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/NavigationBarAppearance.h"
#include "VestrelCore/Design/TextSizes.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Session/AuthState.h"

namespace hvk {

namespace {

constexpr std::string_view deviceBrand = "Apple";

} // namespace

CoreAppDelegate::Platform CoreAppDelegate::Platform::live() {
    return {UNUserNotificationCenter::current(),
            NotificationApplication::shared(),
            Pinpoint::pinpointWithConfiguration,
            PushDeviceContext::live(),
            &Container::shared(),
            []() -> AppCore& { return AppCore::shared(); }};
}

CoreAppDelegate::CoreAppDelegate()
    : CoreAppDelegate(Platform::live()) {}

// The container is dereferenced here for api and font, so a Platform must bring one that is not
// null.
CoreAppDelegate::CoreAppDelegate(Platform platform)
    : api(*platform.container)
    , font(*platform.container)
    , platform_(std::move(platform)) {}

CoreAppDelegate::~CoreAppDelegate() = default;

void CoreAppDelegate::setUpAppearance() {
    NavigationBarAppearance::installAppearances();
    TabBarLooks::setAppearance(tabBarLooks(*font));
    ControlLooks::setAppearance(controlLooks(*font));
}

TabBarLooks CoreAppDelegate::tabBarLooks(const FontProvider& fonts) {
    // The title takes the caption1 size at the medium type size, not at the user's current
    // setting, and is marked as not relative.
    Font title = fonts.bodyMediumXXS();
    title.size = preferredPointSize(UIFontTextStyle::caption1, DynamicTypeSize::medium);
    title.relative = false;
    TabBarLook look;
    look.background = ColorAssets::componentsTabBarFill();
    look.selected = {ColorAssets::componentsTabBarActive(), ColorAssets::componentsTabBarActive(), title};
    look.normal = {ColorAssets::componentsTabBarOn(), ColorAssets::componentsTabBarOn(), title};
    return {look, look};
}

ControlLooks CoreAppDelegate::controlLooks(const FontProvider& fonts) {
    ControlLooks looks;
    looks.switchOnTint = ColorAssets::standardMain500();
    looks.pageIndicatorCurrent = ColorAssets::standardMain500();
    looks.pageIndicator = ColorAssets::graphicsIconNeutral();
    // One segment serves both states, so selecting a segment changes neither its font nor its text
    // colour.
    const ControlLooks::Segment segment{fonts.bodyMediumM(), ColorAssets::typographyText()};
    looks.segmentNormal = segment;
    looks.segmentSelected = segment;
    return looks;
}

bool CoreAppDelegate::didFinishLaunchingWithOptions(const std::optional<LaunchOptions>& launchOptions) {
    setUpAppearance();
    setUpPinpoint(launchOptions);
    // weak_from_this() yields a usable pointer only once a shared_ptr owns the delegate, so this
    // cannot move into the constructor. The push client is set up first, so it is in place before
    // notification callbacks can arrive.
    platform_.application->setDelegate(weak_from_this());
    platform_.center->setDelegate(weak_from_this());
    return true;
}

void CoreAppDelegate::setUpPinpoint(const std::optional<LaunchOptions>& launchOptions) {
    auto configuration = PinpointConfiguration::defaultPinpointConfigurationWithLaunchOptions(launchOptions);
    configuration.setEnableTargeting(true);
    configuration.setEnableEvents(false);
    // The factory may return null: the launch then goes on without a client, and the later
    // callbacks skip their forwarding.
    auto client = platform_.makePinpoint(std::move(configuration));
    setPinpointClient(client);
    if (client)
        client->notificationManager().interceptDidFinishLaunchingWithOptions(launchOptions);

    AppCore& core = platform_.appCore();
    // Delivered synchronously where the state is assigned; the subscription ends with the delegate.
    core.authenticationState.publisher()
        .sink([this, &core](const AuthState& state) {
            // Registration follows a login only while removeAuth is false. The enabling flag is
            // read at each state change, so switching it on after launch takes effect from the
            // next login.
            auto* loggedIn = state.as<AuthState::loggedIn>();
            if (loggedIn && !loggedIn->removeAuth && core.isPushRegistrationEnabled)
                registerDeviceForPushIfNeeded();
        })
        .store(cancellables);
}

void CoreAppDelegate::registerDeviceForPushIfNeeded() {
    // The back-end keeps a registration per contract: the session's contract is part of the marker.
    auto profile = platform_.container ? platform_.container->optional<VeslApiProfileProtocol>() : nullptr;
    // Without a profile service there is no contract to ask for, so the device is registered with
    // an empty identification instead of not at all.
    if (!profile) {
        registerDeviceForContractIfNeeded(std::string());
        return;
    }
    profile->getContract()
        .sink(
            // Without the contract nothing is known to be registered; the next login tries again.
            [](const Completion<Error>&) {},
            [this](const ContractResponse& contract) {
                registerDeviceForContractIfNeeded(contract.contractIdentification);
            })
        .store(cancellables);
}

void CoreAppDelegate::registerDeviceForContractIfNeeded(const std::string& contractIdentification) {
    const auto identifier = platform_.device.vendorIdentifier();
    const auto digest = PushRegistrationMarker::digest(identifier);
    const auto contractDigest = PushRegistrationMarker::digest(contractIdentification);
    // The marker has to match both device and contract. If it was stored for contract A, a login
    // with A again stops here, while a login with contract B on the same device registers anew.
    if (PushRegistrationMarker::isRegistered(platform_.device.defaults(), digest, contractDigest))
        return;
    DeviceRegisterRequestBody::Device device{std::string(deviceBrand), identifier, platform_.device.model};
    // The completion handler captures the defaults accessor and both digests by value and does not
    // use the delegate. The marker is written when the request finishes, not when its value
    // arrives, so a registration that fails is not recorded as done.
    api->registerDevice(std::move(device))
        .sink(
            [defaults = platform_.device.defaults, digest,
             contractDigest](const Completion<Error>& completion) {
                // A failure keeps the marker as it was; the next login tries again.
                if (completion.isFinished()) {
                    auto store = defaults();
                    PushRegistrationMarker::store(store, digest, contractDigest);
                }
            },
            [](const Void&) {
                debugDiagnostic([] { return std::string("Device register response received."); });
            })
        .store(cancellables);
}

void CoreAppDelegate::didRegisterForRemoteNotifications(const Data& deviceToken) {
    debugDiagnostic([&] {
        return "Successfully registered for remote notifications. Device Token: " +
               redactedDeviceToken(deviceToken);
    });
    // The token goes to the push client as well as to AppCore; without a client AppCore still gets
    // it.
    if (auto client = pinpointClient())
        client->notificationManager().interceptDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
    platform_.appCore().pushToken = std::optional<Data>(deviceToken);
}

void CoreAppDelegate::didFailToRegisterForRemoteNotifications(const Error&) {
    // Assigning an empty optional withdraws a token stored earlier, so pushToken does not keep one
    // from before the failure.
    platform_.appCore().pushToken = std::optional<Data>();
}

void CoreAppDelegate::didReceiveRemoteNotification(const NotificationUserInfo& userInfo,
                                                   std::function<void(UIBackgroundFetchResult)> completion) {
    debugDiagnostic([] { return std::string("Received a remote notification."); });
    if (auto client = pinpointClient())
        client->notificationManager().interceptDidReceiveRemoteNotification(userInfo);
    completion(UIBackgroundFetchResult::noData);
    auto& application = *platform_.application;
    // The badge grows only when the app is in the background: 2 becomes 3 there, but is written
    // back as 2 in the other states.
    auto badge = application.applicationIconBadgeNumber();
    if (application.applicationState() == UIApplicationState::background)
        ++badge;
    application.setApplicationIconBadgeNumber(badge);
}

void CoreAppDelegate::willPresentNotification(
    UNUserNotificationCenter&, const UNNotification& notification,
    std::function<void(UNNotificationPresentationOptions)> completion) {
    const auto& request = notification.request;
    // A notification without a time interval trigger counts as remote. If it also lacks an
    // acceptable deep link, it is handled at once and nothing is displayed. One with such a link
    // is shown like a local one, and its link is followed only when the user responds to it.
    const bool isRemote = !request.hasTimeIntervalTrigger();
    if (isRemote && !AppCore::pushDeepLinkURL(request.content.userInfo)) {
        platform_.appCore().handlePushNotification(request.content.userInfo);
        completion({});
        return;
    }
    completion(UNNotificationPresentationOptions::sound | UNNotificationPresentationOptions::list |
               UNNotificationPresentationOptions::banner);
}

void CoreAppDelegate::didReceiveNotificationResponse(UNUserNotificationCenter&,
                                                     const UNNotificationResponse& response,
                                                     std::function<void()> completion) {
    const auto& request = response.notification.request;
    // Sorted by the same trigger test as in willPresentNotification(). For a remote notification,
    // handlePushNotification() opens the deep link if there is one and otherwise calls the push
    // notification route.
    if (request.hasTimeIntervalTrigger())
        platform_.appCore().handleLocalNotification(request.content.userInfo);
    else
        platform_.appCore().handlePushNotification(request.content.userInfo);
    completion();
}

} // namespace hvk
