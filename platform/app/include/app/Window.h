#pragma once
// A window of a scene: one root view, hidden until shown. The application stacks the visible
// windows in the order they were made.
#include "reactive/Published.h"
#include "ui/View.h"

namespace hvk {

class Scene;

class Window : public ObservableObject {
public:
    explicit Window(Scene& scene);
    ~Window() override;

    void setRootView(AnyView root);
    const AnyView& rootView() const;
    /// Shows the window (clears `isHidden`) and makes it the key window.
    void makeKeyAndVisible();

    Published<bool> isHidden{this, true};

private:
    Scene& scene_;
    AnyView root_;
};

} // namespace hvk
