#pragma once
// Thin adapters between the core and the platform: appearance callbacks of the hosting
// controller for declarative views, notification permission as publishers, the active window
// scene, reading a picked file, URL identity, and what every web view shares (no safe-area
// insets; cookies that follow the login state).
#include "VestrelCore/Session/AuthState.h"
#include "dispatch/Scheduler.h"
#include "foundation/Data.h"
#include "foundation/URL.h"
#include "net/HTTPCookie.h"
#include "notifications/UNNotificationTypes.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class HTTPCookieStorage;
class UNUserNotificationCenter;

/// A child controller that reports the platform's appearance callbacks to its three actions.
class UIAppearDisappearViewController {
public:
    std::function<void()> willAppearAction = [] {};
    std::function<void()> didAppearAction = [] {};
    std::function<void()> willDisappearAction = [] {};

    void viewWillAppear() const { willAppearAction(); }
    void viewDidAppear() const { didAppearAction(); }
    void viewWillDisappear() const { willDisappearAction(); }
};

/// Views that host the controller. The action of their first build stays for the controller's
/// lifetime; later updates do not replace it.
struct UIKitWillAppear {
    std::function<void()> action;
    AnyView body(ViewContext& cx) const;
};
struct UIKitDidAppear {
    std::function<void()> action;
    AnyView body(ViewContext& cx) const;
};
struct UIKitWillDisappear {
    std::function<void()> action;
    AnyView body(ViewContext& cx) const;
};

AnyView onUIKitWillAppear(const AnyView& view, std::function<void()> action);
AnyView onUIKitDidAppear(const AnyView& view, std::function<void()> action);
AnyView onUIKitWillDisappear(const AnyView& view, std::function<void()> action);

/// The authorization status, once, on `deliverOn` (the main queue unless given), then finished.
AnyPublisher<UNAuthorizationStatus, Never>
authorizationStatusPublisher(const std::shared_ptr<UNUserNotificationCenter>& center,
                             SchedulerPtr deliverOn = nullptr);
/// Asks for badge, sound and alert; the granted flag (false on any error), once, then finished.
AnyPublisher<bool, Never>
requestAuthorizationPublisher(const std::shared_ptr<UNUserNotificationCenter>& center,
                              SchedulerPtr deliverOn = nullptr);

enum class SceneActivationState { unattached, foregroundActive, foregroundInactive, background };
struct UIScene {
    std::string identifier;
    SceneActivationState activationState = SceneActivationState::unattached;
    bool isWindowScene = true;
};
/// The first foreground-active scene when it is a window scene; none otherwise.
std::optional<UIScene> activeWindowScene(const std::vector<UIScene>& connectedScenes);

/// The whole file behind a file URL; none for other URLs and for files that cannot be read.
std::optional<Data> securityScopedData(const URL& url);

/// A URL's identity when it is presented as an item: its absolute text.
inline const std::string& urlId(const URL& url) {
    return url.absoluteString();
}

/// The shared opaque light grey (0.77, 0.77, 0.77).
const Color& lightGrey();

/// Web views report no safe-area insets, wherever they are on screen.
inline constexpr EdgeInsets webViewSafeAreaInsets{};

/// What a web view's website data store offers the cookie synchronisation. Calls are not awaited.
class WebViewDataStore {
public:
    virtual ~WebViewDataStore() = default;
    virtual void setCookie(const HTTPCookie& cookie) = 0;
    virtual void deleteCookie(const HTTPCookie& cookie) = 0;
    /// Removes the disk and memory caches.
    virtual void clearCaches() = 0;
};

/// Follows the session state: logged out deletes the shared storage's cookies from the web
/// view's store and clears its caches; fully logged in sets them; other states change nothing.
/// The store is held weakly; the subscription ends when the result is cancelled or released.
AnyCancellable syncCookiesWithAuthenticationState(std::weak_ptr<WebViewDataStore> store,
                                                  AnyPublisher<AuthState, Never> authenticationState,
                                                  std::shared_ptr<HTTPCookieStorage> cookies,
                                                  SchedulerPtr deliverOn = nullptr);
/// The same over `AppCore.shared()` and the shared cookie storage.
AnyCancellable syncCookiesWithAuthenticationState(std::weak_ptr<WebViewDataStore> store);

} // namespace hvk
