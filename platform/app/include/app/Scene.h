#pragma once
// A scene of the application: what connects it (session, URL contexts), its configuration and
// the delegate that the platform calls through its life cycle.
#include "foundation/URL.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class Application;
class Scene;

/// A URL that opens the app.
struct OpenURLContext {
    URL url;
};

struct SceneConnectionOptions {
    std::vector<OpenURLContext> urlContexts;
};

struct SceneSession {
    std::string role = "windowApplication";
};

/// The platform calls these on the main queue; every one does nothing unless overridden.
class SceneDelegateProtocol {
public:
    virtual ~SceneDelegateProtocol() = default;
    virtual void willConnectTo(Scene&, const SceneSession&, const SceneConnectionOptions&) {}
    virtual void openURLContexts(Scene&, const std::vector<OpenURLContext>&) {}
    virtual void sceneDidBecomeActive(Scene&) {}
    virtual void sceneWillResignActive(Scene&) {}
    virtual void sceneWillEnterForeground(Scene&) {}
    virtual void sceneDidEnterBackground(Scene&) {}
};

/// How a connecting scene is set up: its configuration name and the maker of its delegate.
struct SceneConfiguration {
    std::optional<std::string> name;
    std::function<std::shared_ptr<SceneDelegateProtocol>()> delegateClass;
};

class Scene {
public:
    /// `application` hears of the windows made in this scene; a scene without one (in tests)
    /// keeps its windows to itself.
    explicit Scene(Application* application = nullptr)
        : application_(application) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A scene that can hold windows.
    virtual bool isWindowScene() const { return true; }
    Application* application() const noexcept { return application_; }

private:
    Application* application_;
};

} // namespace hvk
