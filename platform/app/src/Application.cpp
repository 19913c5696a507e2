/*
 * Carries an application from launch through its life cycle, keeping the scene delegate, the
 * notification side and the observers on the centre in step. `launch` builds the delegates and the
 * scene and takes the first step to active; `setState` walks the later steps one at a time.
 * Windows register themselves in a shared stack, which `windowsView` turns into the host's root
 * view. All state lives in `Impl`, whose pointer the destructor empties first, which is why the
 * window callbacks test it.
 */
#include "app/Application.h"

#include "WindowStack.h"
#include "app/Window.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

/// The scene the application connects: it tells the application of its windows.
class ApplicationScene final : public Scene {
public:
    explicit ApplicationScene(Application& application)
        : Scene(&application) {}
};

/// Shows the visible windows stacked, lowest first; each keeps its identity while others come
/// and go, so the main window's screens keep their state under the privacy window.
///
/// Each window is a stacking level of its own, the lowest at 0: otherwise a later window whose
/// content is plainly laid out (the privacy overlay) is drawn beneath the positioned parts of
/// the window below it (tabs, animated views), whatever their order. Above 0, a window is also
/// drawn above the screens the main window presents.
struct WindowsView {
    std::shared_ptr<app_detail::WindowStack> stack;
    // `observedObject` ties this view to the stack, so the stack's change signals lead to a new
    // render. The level is the count of windows already listed, while the serial is the identity:
    // with serials 0, 1 and 2 and window 1 hidden, the levels are 0 and 1 but the identities stay
    // 0 and 2.
    AnyView body(ViewContext& cx) const {
        auto& windows = cx.observedObject(stack);
        struct Shown {
            std::size_t serial, level;
            Window* window;
        };
        std::vector<Shown> shown;
        for (const auto& [serial, window] : windows.visible())
            shown.push_back({serial, shown.size(), window});
        return ZStack({ForEach(
            shown, [](const Shown& entry) { return entry.serial; },
            [](const Shown& entry) { return entry.window->rootView().zIndex(static_cast<double>(entry.level)); })});
    }
};

} // namespace

struct Application::Impl {
    Impl(NotificationCenter& c, std::shared_ptr<NotificationApplication> n)
        : center(c)
        , notifications(std::move(n)) {}

    // Held by reference, so the centre must outlive the application.
    NotificationCenter& center;
    std::shared_ptr<NotificationApplication> notifications;
    std::shared_ptr<ApplicationDelegate> delegate;
    std::shared_ptr<SceneDelegateProtocol> sceneDelegate;
    std::unique_ptr<Scene> scene;
    ApplicationState state = ApplicationState::inactive;
    bool launched = false;
    std::function<void(const URL&)> opener;
    // Shared with the views from `windowsView`, which keep the stack alive for as long as they
    // hold it.
    std::shared_ptr<app_detail::WindowStack> windows = std::make_shared<app_detail::WindowStack>();

    // Runs first in each step, so that the delegate and the observers called next already read the
    // new state, here and on the notification side.
    void enter(ApplicationState next) {
        state = next;
        if (notifications)
            notifications->setApplicationState(next);
    }

    // One step each; the scene delegate first, then the notifications, as the platform does.
    void resignActive() {
        enter(ApplicationState::inactive);
        if (sceneDelegate && scene)
            sceneDelegate->sceneWillResignActive(*scene);
        center.post(sceneWillDeactivateNotification);
        center.post(applicationWillResignActiveNotification);
    }
    void enterBackground() {
        enter(ApplicationState::background);
        if (sceneDelegate && scene)
            sceneDelegate->sceneDidEnterBackground(*scene);
        center.post(sceneDidEnterBackgroundNotification);
        center.post(applicationDidEnterBackgroundNotification);
    }
    void enterForeground() {
        enter(ApplicationState::inactive);
        if (sceneDelegate && scene)
            sceneDelegate->sceneWillEnterForeground(*scene);
        center.post(sceneWillEnterForegroundNotification);
        center.post(applicationWillEnterForegroundNotification);
    }
    void becomeActive() {
        enter(ApplicationState::active);
        if (sceneDelegate && scene)
            sceneDelegate->sceneDidBecomeActive(*scene);
        center.post(sceneDidActivateNotification);
        center.post(applicationDidBecomeActiveNotification);
    }
};

Application& Application::shared() {
    static Application application(NotificationCenter::default_(), NotificationApplication::shared());
    return application;
}

Application::Application(NotificationCenter& center, std::shared_ptr<NotificationApplication> notifications)
    : impl_(std::make_shared<Impl>(center, std::move(notifications))) {}

Application::~Application() {
    // Windows of the scene go before the application, and must not call back into it.
    auto impl = std::move(impl_);
    for (auto* window : impl->windows->all())
        window->application_ = nullptr;
    // The delegates go before the scene because they may own windows, and a window holds a
    // reference to its scene.
    impl->sceneDelegate.reset();
    impl->delegate.reset();
    impl->scene.reset();
}

void Application::launch(std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate,
                         SceneConnectionOptions options) {
    if (impl_->launched) {
        uiDebug("app: launch ignored, the application runs already");
        return;
    }
    // Set before any delegate code runs, so a launch called from within the delegate is ignored
    // too.
    impl_->launched = true;
    impl_->enter(ApplicationState::inactive);
    // No maker, or one that returns null, ends in the default delegate, so the calls below need no
    // null check.
    impl_->delegate = makeDelegate ? makeDelegate() : nullptr;
    if (!impl_->delegate)
        impl_->delegate = std::make_shared<ApplicationDelegate>();
    // The launch options are absent and the result is not used: launching goes on even when the
    // delegate returns false.
    impl_->delegate->didFinishLaunchingWithOptions(std::nullopt);

    impl_->scene = std::make_unique<ApplicationScene>(*this);
    SceneSession session;
    auto configuration = impl_->delegate->configurationForConnectingSceneSession(session, options);
    // Without a maker the scene still connects and becomes active, with no delegate to hear of it.
    if (configuration.delegateClass)
        impl_->sceneDelegate = configuration.delegateClass();
    if (impl_->sceneDelegate)
        impl_->sceneDelegate->willConnectTo(*impl_->scene, session, options);
    // A launch goes straight to active: no foreground call or notification comes before it.
    impl_->becomeActive();
}

// Each pass takes one step and then reads the state again, which brings active to background
// through `resignActive` and then `enterBackground`. A target equal to the current state does
// nothing. Before launch the notifications are still posted, with no scene delegate to call.
void Application::setState(ApplicationState target) {
    auto& impl = *impl_;
    while (impl.state != target) {
        switch (impl.state) {
        case ApplicationState::active:
            impl.resignActive();
            break;
        case ApplicationState::inactive:
            if (target == ApplicationState::background)
                impl.enterBackground();
            else
                impl.becomeActive();
            break;
        case ApplicationState::background:
            impl.enterForeground();
            break;
        }
    }
}

ApplicationState Application::state() const {
    return impl_->state;
}

void Application::openURLs(std::vector<OpenURLContext> contexts) {
    if (contexts.empty())
        return;
    // Nothing is queued: URLs that come before launch are lost, as they are when the configuration
    // gave no scene delegate.
    if (!impl_->sceneDelegate || !impl_->scene) {
        uiDebug("app: opened URLs dropped, no scene is connected");
        return;
    }
    impl_->sceneDelegate->openURLContexts(*impl_->scene, contexts);
}

void Application::open(const URL& url) {
    if (!impl_->opener) {
        uiDebug("app: nothing opens " + url.absoluteString());
        return;
    }
    impl_->opener(url);
}

void Application::setURLOpener(std::function<void(const URL&)> opener) {
    impl_->opener = std::move(opener);
}

AnyView Application::windowsView() {
    return WindowsView{impl_->windows};
}

void Application::addWindow(Window& window) {
    if (impl_)
        impl_->windows->add(window);
}

void Application::removeWindow(Window& window) {
    if (impl_)
        impl_->windows->remove(window);
}

Window* Application::keyWindow() const {
    return impl_->windows->key();
}

void Application::makeKeyWindow(Window& window) {
    // Adding does nothing for a listed window. It comes first because `remove` clears the key only
    // for a window it finds in the stack.
    impl_->windows->add(window);
    impl_->windows->setKey(window);
}

std::shared_ptr<ApplicationDelegate> Application::delegate() const {
    return impl_->delegate;
}

std::shared_ptr<SceneDelegateProtocol> Application::sceneDelegate() const {
    return impl_->sceneDelegate;
}

Scene* Application::scene() const {
    return impl_->scene.get();
}

} // namespace hvk
