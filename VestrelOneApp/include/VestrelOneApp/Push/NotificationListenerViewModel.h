#pragma once
// The one push listener of the process. Payloads are handed to the SDK after an unlock; the
// authentication request that the SDK finds in them is looked up, classified and published as
// `notification`, which the notification screen shows. When that screen clears `notification`,
// the listener dismisses the presentation. It also hands every new push token to the SDK.
#include "VestrelCore/App/AppCoreClient.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Networking/UserNotificationsClient.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Models/SigningType.h"
#include "VestrelOneApp/Unlock/FuturaeUnlocking.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class NotificationListenerViewModel final : public ObservableObject,
                                            public FuturaePushListening,
                                            public std::enable_shared_from_this<NotificationListenerViewModel> {
public:
    struct Dependencies {
        SchedulerPtr mainQueue;
        AppCoreClient appCoreClient;
        UserNotificationsClient userNotificationsClient;
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        std::shared_ptr<FuturaeUnlocking> unlockHelper;
    };

    /// With the container's services: the "mainQueue" scheduler (else the app's), `AppCoreClient`
    /// (else the live one), `UserNotificationsClient` (else the live one), `FuturaeProtocol` and
    /// `FuturaeUnlocking`. Starts the standing subscriptions.
    static std::shared_ptr<NotificationListenerViewModel> make();
    static std::shared_ptr<NotificationListenerViewModel> make(Dependencies dependencies);

    /// Use `make`: the subscriptions hold the listener weakly.
    explicit NotificationListenerViewModel(Dependencies dependencies);

    Published<std::optional<NotificationType>> notification{this, std::nullopt};
    /// True from the moment a payload opens the notification screen until its notification ends.
    Published<bool> isHandlingNotification{this, false};
    /// Payloads that opened the notification screen; each is handed to the SDK after an unlock.
    PassthroughSubject<NotificationUserInfo, Never> notificationSubject;

    /// The level of a notification screen whose payload comes next: it waits until a session
    /// shows or its payload is abandoned. Told by that screen, on the main queue, before it sends
    /// its payload.
    void screenOpened(const std::shared_ptr<NavigationModel>& screen);

    /// Called by the SDK's push delegate, on the SDK's queue.
    void handleAuthenticationRequest(const JSONValue& request) override;
    void notificationExpired() override;
    /// Nothing follows the payload: the waiting screen closes, the welcome screen shows again.
    void notificationUnhandled() override;

private:
    void start();
    /// Unlock, then the SDK reads the payload. Each payload stands alone: a failed unlock drops
    /// only its own payload.
    void forward(const NotificationUserInfo& payload, bool fromScreen);
    /// Nothing will follow the payload the screen is waiting for: close it rather than leave the
    /// screen (and the hidden welcome screen) stuck.
    void abandonHandling();
    /// The newest notification screen still waiting and shown; none when no screen waits.
    std::shared_ptr<NavigationModel> takeWaitingScreen();
    /// The notification screens still waiting and shown.
    std::size_t waitingScreenCount() const;
    /// Closes `screen`, never one the user opened over it since (a tapped push's screen): a
    /// covered screen goes once it is on top again.
    void closeAbandonedScreen(const std::shared_ptr<NavigationModel>& screen);
    /// The unlock ended in a hard lock: the screen stays for the hard-lock page it now shows.
    void keepForHardLock();
    void release(std::uint64_t id);

    Dependencies dependencies_;
    std::vector<AnyCancellable> cancellables_;
    // One-shot work in flight (unlocks and session lookups), dropped when it ends.
    std::map<std::uint64_t, AnyCancellable> inFlight_;
    std::uint64_t nextId_ = 0;
    // The notification screens told of, oldest first. Every screen shows the one `notification`,
    // so an abandoned payload closes the newest (the likeliest on top), whichever payload opened it.
    std::vector<std::weak_ptr<NavigationModel>> waitingScreens_;
    std::map<std::uint64_t, AnyCancellable> closeWhenUncovered_;
    bool screensTell_ = false;
};

} // namespace hvk
