#pragma once
// A window of a scene: one root view, hidden until shown. The application stacks the visible
// windows in the order they were made.
#include "reactive/Published.h"
#include "ui/View.h"

namespace hvk {

class Application;
class Scene;

class Window : public ObservableObject {
public:
    explicit Window(Scene& scene);
    ~Window() override;

    void setRootView(AnyView root);
    const AnyView& rootView() const;
    /// Shows the window (clears `isHidden`) and makes it the key window.
    void makeKeyAndVisible();
    Scene& scene() const noexcept { return scene_; }

    Published<bool> isHidden{this, true};

private:
    friend class Application;
    Scene& scene_;
    /// Cleared when the application ends first.
    Application* application_;
    AnyView root_;
};

} // namespace hvk
