/*
 * Connects platform callbacks to views, publishers and optional results. The appearance views
 * share `hosting`, which keeps one controller in the view state and forwards the appear and
 * disappear events to it. The notification functions wrap a callback in a `Future`, and they and
 * the cookie synchronisation deliver through `orMain`, so a null scheduler means the main queue.
 * The cookie synchronisation copies between the shared storage and a web view's store as session
 * states arrive, for as long as its subscription lives.
 */
#include "VestrelCore/Extensions/PlatformBridges.h"

#include "VestrelCore/App/AppCore.h"
#include "dispatch/MainQueue.h"
#include "net/HTTPCookieStorage.h"
#include "notifications/UNUserNotificationCenter.h"
#include "reactive/Future.h"
#include "ui/Views.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace hvk {

namespace {
using Controller = std::shared_ptr<const UIAppearDisappearViewController>;
using Setter = void (*)(UIAppearDisappearViewController&, std::function<void()>);

// `store` picks which of the controller's three actions receives `action`; the others stay as
// no-ops. The controller lives in the state slot of `cx`, so a rebuild finds it there and leaves
// its action alone.
AnyView hosting(ViewContext& cx, const std::function<void()>& action, Setter store) {
    auto& controller = cx.state<Controller>(nullptr);
    if (!controller.get()) {
        auto made = std::make_shared<UIAppearDisappearViewController>();
        // An empty action is not stored: the default no-op stays, whereas calling an empty
        // `std::function` would throw.
        if (action)
            store(*made, action);
        controller.set(made);
    }
    Controller held = controller.get();
    // The empty text is there just to carry the two event handlers, so it is hidden from
    // accessibility. The handlers hold the controller by shared pointer and can run after this
    // function has returned.
    return Text("")
        .accessibilityHidden(true)
        .onAppear([held] {
            // One appear event stands for both callbacks, so the "will" action runs directly
            // before the "did" action.
            held->viewWillAppear();
            held->viewDidAppear();
        })
        .onDisappear([held] { held->viewWillDisappear(); });
}

SchedulerPtr orMain(SchedulerPtr scheduler) {
    return scheduler ? scheduler : MainQueue::scheduler();
}
} // namespace

AnyView UIKitWillAppear::body(ViewContext& cx) const {
    return hosting(cx, action, [](UIAppearDisappearViewController& c, std::function<void()> a) {
        c.willAppearAction = std::move(a);
    });
}
AnyView UIKitDidAppear::body(ViewContext& cx) const {
    return hosting(cx, action, [](UIAppearDisappearViewController& c, std::function<void()> a) {
        c.didAppearAction = std::move(a);
    });
}
AnyView UIKitWillDisappear::body(ViewContext& cx) const {
    return hosting(cx, action, [](UIAppearDisappearViewController& c, std::function<void()> a) {
        c.willDisappearAction = std::move(a);
    });
}

// The hosting view is placed behind `view`, which leaves the content of `view` itself untouched
// while the two share their place in the hierarchy.
AnyView onUIKitWillAppear(const AnyView& view, std::function<void()> action) {
    return view.background(AnyView(UIKitWillAppear{std::move(action)}), Alignment::center);
}
AnyView onUIKitDidAppear(const AnyView& view, std::function<void()> action) {
    return view.background(AnyView(UIKitDidAppear{std::move(action)}), Alignment::center);
}
AnyView onUIKitWillDisappear(const AnyView& view, std::function<void()> action) {
    return view.background(AnyView(UIKitWillDisappear{std::move(action)}), Alignment::center);
}

AnyPublisher<UNAuthorizationStatus, Never>
authorizationStatusPublisher(const std::shared_ptr<UNUserNotificationCenter>& center,
                             SchedulerPtr deliverOn) {
    AnyPublisher<UNAuthorizationStatus, Never> future =
        Future<UNAuthorizationStatus, Never>([center](Promise<UNAuthorizationStatus, Never> promise) {
            // The promise is captured by value because the settings may arrive after the enclosing
            // closure has returned.
            center->getNotificationSettings([promise](UNNotificationSettings settings) {
                promise.succeed(settings.authorizationStatus);
            });
        });
    // Moves delivery to the chosen scheduler, whichever thread the center calls back on.
    return future.receiveOn(orMain(std::move(deliverOn)));
}

AnyPublisher<bool, Never>
requestAuthorizationPublisher(const std::shared_ptr<UNUserNotificationCenter>& center,
                              SchedulerPtr deliverOn) {
    AnyPublisher<bool, Never> future = Future<bool, Never>([center](Promise<bool, Never> promise) {
        // The publisher cannot fail, so the error is dropped and the subscriber sees a refusal and
        // an error as the same false.
        center->requestAuthorization(
            UNAuthorizationOptions::badge | UNAuthorizationOptions::sound | UNAuthorizationOptions::alert,
            [promise](bool granted, std::optional<Error>) { promise.succeed(granted); });
    });
    return future.receiveOn(orMain(std::move(deliverOn)));
}

std::optional<UIScene> activeWindowScene(const std::vector<UIScene>& connectedScenes) {
    // The first foreground-active scene decides alone: if it is not a window scene the search ends
    // with none, even when an active window scene follows.
    for (const auto& scene : connectedScenes)
        if (scene.activationState == SceneActivationState::foregroundActive)
            return scene.isWindowScene ? std::optional(scene) : std::nullopt;
    return std::nullopt;
}

std::optional<Data> securityScopedData(const URL& url) {
    if (!url.isFileURL())
        return std::nullopt;
    // This platform has no security-scoped resources: reading needs no access grant.
    std::error_code error;
    // The `error_code` overload reports a missing or unreachable path as false instead of
    // throwing. Directories are turned away here as well, before a stream is opened on them.
    if (!std::filesystem::is_regular_file(url.path(), error))
        return std::nullopt;
    try {
        std::ifstream file(url.path(), std::ios::binary);
        if (!file)
            return std::nullopt;
        // The parentheses around the first iterator keep this from being parsed as a function
        // declaration. The file is loaded into memory in full, and an empty file gives empty data,
        // not none.
        Data bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad())
            return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        // Exceptions such as a failed allocation for a large file end as none, so callers have one
        // failure result to handle.
        return std::nullopt;
    }
}

const Color& lightGrey() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Color grey = Color::rgba(0.77, 0.77, 0.77);
    return grey;
}

AnyCancellable syncCookiesWithAuthenticationState(std::weak_ptr<WebViewDataStore> store,
                                                  AnyPublisher<AuthState, Never> authenticationState,
                                                  std::shared_ptr<HTTPCookieStorage> cookies,
                                                  SchedulerPtr deliverOn) {
    return authenticationState.receiveOn(orMain(std::move(deliverOn)))
        .sink([](const auto&) {},
              [store, cookies](const AuthState& state) {
                  // Locked anew for each state: the subscription does not keep the web view's
                  // store alive, but the store cannot vanish halfway through one update. Once it
                  // is gone, later states are ignored.
                  auto target = store.lock();
                  if (!target || !cookies)
                      return;
                  if (state.isNotAuthenticated()) {
                      // The cookies are listed when the state arrives, not when the subscription
                      // was made, so the deletions cover what the shared storage holds at that
                      // moment.
                      for (const auto& cookie : cookies->allCookies())
                          target->deleteCookie(cookie);
                      target->clearCaches();
                  } else if (state.isFullyLoggedIn()) {
                      for (const auto& cookie : cookies->allCookies())
                          target->setCookie(cookie);
                  }
              });
}

// Passes no scheduler, so the states are handled on the main queue.
AnyCancellable syncCookiesWithAuthenticationState(std::weak_ptr<WebViewDataStore> store) {
    return syncCookiesWithAuthenticationState(
        std::move(store), AppCore::shared().authenticationState.publisher(), HTTPCookieStorage::shared());
}

} // namespace hvk
