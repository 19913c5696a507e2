/*
 * Ties a window's life to the application's stack: it joins on construction and leaves on
 * destruction, skipping both without an application.
 */
#include "app/Window.h"

#include "app/Application.h"
#include "app/Scene.h"

namespace hvk {

Window::Window(Scene& scene)
    : scene_(scene)
    , application_(scene.application()) {
    if (application_)
        application_->addWindow(*this);
}

Window::~Window() {
    if (application_)
        application_->removeWindow(*this);
}

void Window::setRootView(AnyView root) {
    // Sent before the change, so a listener that reads at once still gets the old root.
    objectWillChange().send();
    root_ = std::move(root);
}

const AnyView& Window::rootView() const {
    return root_;
}

void Window::makeKeyAndVisible() {
    isHidden = false;
    if (application_)
        application_->makeKeyWindow(*this);
}

} // namespace hvk
