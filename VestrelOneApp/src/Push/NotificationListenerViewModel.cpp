// The push listener. Its diagnostics never carry payloads or session dictionaries.
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"

#include "OneAppServices.h"
#include "VestrelAuthenticationCore/AuthenticationError.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "VestrelOneApp/Push/PushPayload.h"
#include "di/Container.h"

#include <algorithm>

namespace hvk {

namespace {

bool isHardLock(const Error& error) {
    const auto* authentication = error.as<AuthenticationError>();
    return authentication && authentication->is<AuthenticationError::hardLock>();
}

} // namespace

namespace {

std::optional<std::string> stringMember(const JSONValue& dictionary, std::string_view key) {
    const auto* value = dictionary[key];
    if (!value || !value->stringValue())
        return std::nullopt;
    return *value->stringValue();
}

NotificationType classified(FuturaeSessionInfo session) {
    if (session.type == FuturaeSessionInfo::SessionType::login)
        return NotificationType::webLogin{std::move(session)};
    return NotificationType::signing{std::move(session)};
}

} // namespace

std::shared_ptr<NotificationListenerViewModel> NotificationListenerViewModel::make() {
    auto& container = Container::shared();
    auto appCore = container.optional<AppCoreClient>();
    auto notifications = container.optional<UserNotificationsClient>();
    return make({oneapp::resolveMainQueue(), appCore ? *appCore : AppCoreClient::live(),
                 notifications ? *notifications : UserNotificationsClient::live(),
                 container.resolve<FuturaeProtocol>(), container.resolve<FuturaeUnlocking>()});
}

std::shared_ptr<NotificationListenerViewModel> NotificationListenerViewModel::make(Dependencies dependencies) {
    auto listener = std::make_shared<NotificationListenerViewModel>(std::move(dependencies));
    listener->start();
    return listener;
}

NotificationListenerViewModel::NotificationListenerViewModel(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {
    if (!dependencies_.mainQueue)
        dependencies_.mainQueue = oneapp::resolveMainQueue();
}

void NotificationListenerViewModel::start() {
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    const auto& client = dependencies_.futuraeClient;

    // New push tokens reach the SDK, each once.
    cancellables_.push_back(dependencies_.appCoreClient.pushTokenPublisher()
                                .compactMap([](const std::optional<Data>& token) { return token; })
                                .removeDuplicates()
                                .sink([client](const Data& token) { client->registerDeviceToken(token); }));

    // The payloads that open the notification screen.
    cancellables_.push_back(notificationSubject.sink([weak](const NotificationUserInfo& payload) {
        if (auto self = weak.lock())
            self->forward(payload, true);
    }));

    // Notifications still shown in the notification centre at start.
    if (dependencies_.userNotificationsClient.getDeliveredNotifications)
        cancellables_.push_back(dependencies_.userNotificationsClient.getDeliveredNotifications().sink(
            [weak](const std::vector<UNNotificationRequest>& requests) {
                auto self = weak.lock();
                if (!self)
                    return;
                for (const auto& request : requests)
                    self->forward(request.content.userInfo, false);
            }));

    // A shown notification that ends closes the presentation.
    cancellables_.push_back(slidingWindow(notification.publisher(), 2)
                                .filter([](const std::vector<std::optional<NotificationType>>& window) {
                                    return window.size() == 2 && window[0] && !window[1];
                                })
                                .receiveOn(dependencies_.mainQueue)
                                .sink([weak](const std::vector<std::optional<NotificationType>>&) {
                                    if (auto self = weak.lock()) {
                                        self->isHandlingNotification = false;
                                        self->dependencies_.appCoreClient.dismissView();
                                    }
                                }));
}

void NotificationListenerViewModel::forward(const NotificationUserInfo& payload, bool fromScreen) {
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    const auto id = nextId_++;
    auto done = std::make_shared<bool>(false);
    auto subscription = dependencies_.unlockHelper->unlock()
                            .receiveOn(dependencies_.mainQueue)
                            .sink(
                                [weak, id, fromScreen, done](const Completion<Error>& completion) {
                                    *done = true;
                                    auto self = weak.lock();
                                    if (!self)
                                        return;
                                    self->release(id);
                                    if (completion.isFailure()) {
                                        MutedLogger().debug("push payload dropped: the SDK was not unlocked");
                                        if (fromScreen && isHardLock(completion.error()))
                                            self->keepForHardLock();
                                        else if (fromScreen)
                                            self->abandonHandling();
                                    }
                                },
                                [weak, payload](const Void&) {
                                    if (auto self = weak.lock())
                                        self->dependencies_.futuraeClient->handleNotifications(
                                            pushPayloadJSON(payload));
                                });
    if (!*done)
        inFlight_.emplace(id, std::move(subscription));
}

void NotificationListenerViewModel::release(std::uint64_t id) {
    // Not from inside the subscription's own callback: it would end while it runs.
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    dependencies_.mainQueue->schedule([weak, id] {
        if (auto self = weak.lock())
            self->inFlight_.erase(id);
    });
}

void NotificationListenerViewModel::keepForHardLock() {
    // The screen stays: its unlock container shows the hard-lock page, the user's way to reactivate.
    takeWaitingScreen();
    isHandlingNotification = false;
}

void NotificationListenerViewModel::screenOpened(const std::shared_ptr<NavigationModel>& screen) {
    screensTell_ = true;
    waitingScreens_.push_back(screen);
}

namespace {
bool stillShown(const std::weak_ptr<NavigationModel>& screen) {
    auto level = screen.lock();
    return level && level->isShown();
}
} // namespace

std::shared_ptr<NavigationModel> NotificationListenerViewModel::takeWaitingScreen() {
    while (!waitingScreens_.empty()) {
        auto screen = waitingScreens_.back();
        waitingScreens_.pop_back();
        if (stillShown(screen))
            return screen.lock();
    }
    return nullptr;
}

std::size_t NotificationListenerViewModel::waitingScreenCount() const {
    return static_cast<std::size_t>(
        std::count_if(waitingScreens_.begin(), waitingScreens_.end(), stillShown));
}

void NotificationListenerViewModel::abandonHandling() {
    if (notification.value()) {
        // Every notification screen shows the one session: one of them stays for it, another
        // left waiting for nothing goes (it would stay, empty, once the session ends).
        if (waitingScreenCount() > 1)
            closeAbandonedScreen(takeWaitingScreen());
        return;
    }
    if (auto screen = takeWaitingScreen()) {
        // Another screen still open waits for its own payload: the welcome screen stays hidden.
        isHandlingNotification = waitingScreenCount() > 0;
        closeAbandonedScreen(screen);
        return;
    }
    if (!isHandlingNotification.value())
        return;
    isHandlingNotification = false;
    // Screens that tell of themselves are gone already (closed with the session): what is shown
    // now is another's. Only with screens that never tell is the innermost the one waiting.
    if (!screensTell_)
        dependencies_.appCoreClient.dismissView();
}

void NotificationListenerViewModel::closeAbandonedScreen(const std::shared_ptr<NavigationModel>& screen) {
    // Read and closed in one step on the main queue: a dismissal deferred past a present that
    // is already queued would take the new screen with it.
    std::weak_ptr<NavigationModel> weakScreen = screen;
    auto closeIfOnTop = [weakScreen] {
        auto level = weakScreen.lock();
        if (!level || !level->isShown() || level->isPresenting.value())
            return false;
        level->parent()->state = std::nullopt;
        return true;
    };
    if (closeIfOnTop())
        return;
    // The value comes before it is stored: the check runs after the change, on the queue.
    auto mainQueue = dependencies_.mainQueue;
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    const auto key = screen->number();
    closeWhenUncovered_[key] = screen->isPresenting.publisher()
                                   .filter([](bool presenting) { return !presenting; })
                                   .sink([mainQueue, weak, closeIfOnTop, key](bool) {
                                       mainQueue->schedule([weak, closeIfOnTop, key] {
                                           if (closeIfOnTop())
                                               if (auto self = weak.lock())
                                                   self->closeWhenUncovered_.erase(key);
                                       });
                                   });
}

void NotificationListenerViewModel::handleAuthenticationRequest(const JSONValue& request) {
    auto sessionId = stringMember(request, "session_id");
    if (!sessionId)
        return;
    auto userId = stringMember(request, "user_id");
    if (!userId)
        return;
    auto lookup = dependencies_.futuraeClient->getSessionInfoSessionId(*userId, *sessionId);
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    // The delegate calls on the SDK's queue; the bookkeeping belongs to the main queue.
    dependencies_.mainQueue->schedule([weak, lookup] {
        auto self = weak.lock();
        if (!self)
            return;
        const auto id = self->nextId_++;
        auto done = std::make_shared<bool>(false);
        auto subscription = lookup.receiveOn(self->dependencies_.mainQueue)
                                .sink(
                                    [weak, id, done](const Completion<Error>& completion) {
                                        *done = true;
                                        auto listener = weak.lock();
                                        if (!listener)
                                            return;
                                        listener->release(id);
                                        if (completion.isFailure()) {
                                            MutedLogger().debug("push session not found");
                                            listener->abandonHandling();
                                        }
                                    },
                                    [weak](const FuturaeSessionInfo& session) {
                                        if (auto listener = weak.lock())
                                            listener->notification = classified(session);
                                    });
        if (!*done)
            self->inFlight_.emplace(id, std::move(subscription));
    });
}

void NotificationListenerViewModel::notificationUnhandled() {
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    dependencies_.mainQueue->schedule([weak] {
        if (auto self = weak.lock())
            self->abandonHandling();
    });
}

void NotificationListenerViewModel::notificationExpired() {
    std::weak_ptr<NotificationListenerViewModel> weak = weak_from_this();
    dependencies_.mainQueue->schedule([weak] {
        if (auto self = weak.lock())
            self->notification = NotificationType::expired{};
    });
}

} // namespace hvk
