#pragma once
// The application object: launches the delegate, connects the one scene, moves it through the
// life-cycle states (always by way of inactive) and posts the matching notifications on its
// notification centre.
#include "app/ApplicationDelegate.h"
#include "app/LifecycleNotifications.h"
#include "app/Scene.h"
#include "foundation/NotificationCenter.h"
#include "foundation/URL.h"
#include "notifications/NotificationApplication.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

using ApplicationState = UIApplicationState;

class Window;

class Application {
public:
    /// The process's application: the default notification centre and the shared notification side.
    static Application& shared();

    /// Posts on `center` and keeps `notifications`' state in step (none: state kept here only).
    Application(NotificationCenter& center, std::shared_ptr<NotificationApplication> notifications);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Makes the delegate, finishes launching, connects the scene with `options` and makes it active.
    /// A second launch is ignored.
    void launch(std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate,
                SceneConnectionOptions options);
    /// Moves to `target` through every step between: active, inactive, background.
    void setState(ApplicationState target);
    ApplicationState state() const;
    /// URLs opened while the app runs; ignored before launch or when empty.
    void openURLs(std::vector<OpenURLContext> contexts);
    /// Opens a URL outside the app (settings, telephone, store); dropped without an opener.
    void open(const URL& url);
    void setURLOpener(std::function<void(const URL&)> opener);
    /// The visible windows, the first made lowest: the host's root view.
    AnyView windowsView();
    /// Called by each window when it is made and ended.
    void addWindow(Window& window);
    void removeWindow(Window& window);
    /// The window last made key and visible; none when it has gone.
    Window* keyWindow() const;
    void makeKeyWindow(Window& window);

    std::shared_ptr<ApplicationDelegate> delegate() const;
    std::shared_ptr<SceneDelegateProtocol> sceneDelegate() const;
    /// The connected scene; none before launch.
    Scene* scene() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace hvk
