/*
 * Connects a window scene's life cycle to `AppCore`. Connecting creates both windows, and the
 * later active and inactive calls only switch the privacy window's visibility. `AppCore` is
 * fetched through `services_` at each use, so a test can put its own in place.
 */
#include "VestrelSDK/VestrelSceneDelegate.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Networking/NotificationAuthorization.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelSDK/ContentView.h"

namespace hvk {

VestrelSceneDelegate::Services VestrelSceneDelegate::Services::live() {
    return {[]() -> AppCore& { return AppCore::shared(); }, &::hvk::requestNotificationAuthorizationStatus};
}

VestrelSceneDelegate::VestrelSceneDelegate()
    : VestrelSceneDelegate(Services::live()) {}

VestrelSceneDelegate::VestrelSceneDelegate(Services services)
    : services_(std::move(services)) {}

VestrelSceneDelegate::~VestrelSceneDelegate() = default;

// A scene that is not a window scene leaves both windows null, which the visibility methods below
// allow for. A launch URL is handled last, once the root view is in place, and only the first one
// counts.
void VestrelSceneDelegate::willConnectTo(Scene& scene, const SceneSession&, const SceneConnectionOptions& options) {
    if (!scene.isWindowScene())
        return;
    mainWindow = std::make_shared<Window>(scene);
    mainWindow->setRootView(rootView());
    mainWindow->makeKeyAndVisible();
    // Left hidden: it covers the app only while the scene is not active.
    privacyWindow = std::make_shared<Window>(scene);
    privacyWindow->setRootView(PrivacyOverlay{});
    if (!options.urlContexts.empty())
        services_.appCore().handleOpenURL(options.urlContexts.front().url);
}

// An empty list is still passed on, as `nullopt`; otherwise only the first URL is used.
void VestrelSceneDelegate::openURLContexts(Scene&, const std::vector<OpenURLContext>& contexts) {
    services_.appCore().handleOpenURL(contexts.empty() ? std::nullopt : std::optional<URL>(contexts.front().url));
}

void VestrelSceneDelegate::sceneDidBecomeActive(Scene&) {
    if (privacyWindow)
        privacyWindow->isHidden = true;
}

void VestrelSceneDelegate::sceneWillResignActive(Scene&) {
    if (privacyWindow)
        privacyWindow->isHidden = false;
}

// The callback keeps a reference to the core, not a share of it, so the core must outlive the
// answer.
void VestrelSceneDelegate::sceneWillEnterForeground(Scene&) {
    AppCore& core = services_.appCore();
    core.keepSessionAlive();
    // The answer comes on the centre's queue; the registration only queues work on the main queue.
    services_.requestNotificationAuthorizationStatus(
        [&core](UNAuthorizationStatus status) { core.registerForRemoteNotificationsIfAuthorized(status); });
}

// `shared_from_this` requires a core that is owned by a `shared_ptr`, also one that a test
// supplies through `Services`.
AnyView VestrelSceneDelegate::rootView() const {
    AppCore& core = services_.appCore();
    return AnyView(ContentView{})
        .font(Typography::bodyMediumS())
        .environmentObject(core.shared_from_this())
        .environmentObject(core.navigationModel)
        .toggleStyle(ToggleStyle::switch_)
        .tint(ColorAssets::standardMain500());
}

} // namespace hvk
