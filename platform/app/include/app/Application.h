#pragma once
// The application object: launches the delegate, connects the one scene, moves it through the
// life-cycle states (always by way of inactive) and posts the matching notifications on the
// default notification centre.
#include "app/ApplicationDelegate.h"
#include "app/Scene.h"
#include "foundation/URL.h"
#include "notifications/NotificationApplication.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

using ApplicationState = UIApplicationState;

inline constexpr const char* applicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* sceneWillEnterForegroundNotification = "UISceneWillEnterForegroundNotification";
inline constexpr const char* sceneDidEnterBackgroundNotification = "UISceneDidEnterBackgroundNotification";

class Window;

class Application {
public:
    static Application& shared();

    /// Makes the delegate, finishes launching, connects the scene with `options` and makes it active.
    void launch(std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate,
                SceneConnectionOptions options);
    /// Moves to `target` through every step between: active, inactive, background.
    void setState(ApplicationState target);
    ApplicationState state() const;
    /// URLs opened while the app runs.
    void openURLs(std::vector<OpenURLContext> contexts);
    /// Opens a URL outside the app (settings, telephone, store).
    void open(const URL& url);
    void setURLOpener(std::function<void(const URL&)> opener);
    /// The visible windows, the first made lowest: the host's root view.
    AnyView windowsView();
    /// Called by each window when it is made and ended.
    void addWindow(Window& window);
    void removeWindow(Window& window);
};

} // namespace hvk
