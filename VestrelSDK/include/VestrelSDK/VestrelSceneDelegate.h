#pragma once
// The scene side of the app shell: the main window with the root view, the privacy window that
// covers the app while it is not active, opened URLs handed to `AppCore`, and the session and
// push registration kept fresh on the way back to the foreground.
#include "app/Scene.h"
#include "app/Window.h"
#include "notifications/UNNotificationTypes.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

class AppCore;

class VestrelSceneDelegate : public SceneDelegateProtocol {
public:
    /// What the delegate works with; tests give their own.
    struct Services {
        std::function<AppCore&()> appCore;
        /// Answers with the notification centre's authorisation status, on the centre's queue.
        std::function<void(std::function<void(UNAuthorizationStatus)>)> requestNotificationAuthorizationStatus;

        static Services live();
    };

    VestrelSceneDelegate();
    explicit VestrelSceneDelegate(Services services);
    ~VestrelSceneDelegate() override;

    /// Absent until a scene connects.
    std::shared_ptr<Window> mainWindow;
    std::shared_ptr<Window> privacyWindow;

    void willConnectTo(Scene& scene, const SceneSession& session, const SceneConnectionOptions& options) override;
    void openURLContexts(Scene& scene, const std::vector<OpenURLContext>& contexts) override;
    void sceneDidBecomeActive(Scene& scene) override;
    void sceneWillEnterForeground(Scene& scene) override;
    void sceneWillResignActive(Scene& scene) override;

    /// The main window's root: `ContentView` with the app's environment; built on every read.
    virtual AnyView rootView() const;

private:
    Services services_;
};

} // namespace hvk
