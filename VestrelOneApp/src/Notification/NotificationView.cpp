/*
 * Shows the screen for a received notification. The first time it is drawn, it passes the payload
 * to the shared listener; the listener's notification value then decides which content appears.
 * Until that value is set, or once it is cleared, the content is empty.
 */
#include "VestrelOneApp/Notification/NotificationView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelOneApp/Signing/SigningStatusView.h"
#include "VestrelOneApp/Signing/SigningView.h"
#include "VestrelOneApp/WebLogin/WebLoginView.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

namespace {

/// Hands the payload to the listener when the screen is first shown, and only then.
struct NotificationHandoff : ObservableObject {
    // The flag is raised before the payload is sent, so whoever reacts to the payload already
    // finds isHandlingNotification true. The screen, if there is one, is announced before both.
    NotificationHandoff(const std::shared_ptr<NotificationListenerViewModel>& listener,
                        const NotificationUserInfo& userInfo,
                        const std::shared_ptr<NavigationModel>& screen) {
        if (screen)
            listener->screenOpened(screen);
        listener->isHandlingNotification = true;
        listener->notificationSubject.send(userInfo);
    }
};

} // namespace

NotificationView::NotificationView(NotificationUserInfo info)
    : NotificationView(Container::shared().resolve<NotificationListenerViewModel>(), std::move(info)) {}

NotificationView::NotificationView(std::shared_ptr<NotificationListenerViewModel> listener, NotificationUserInfo info)
    : notificationListener(std::move(listener))
    , userInfo(std::move(info)) {}

AnyView NotificationView::body(ViewContext& cx) const {
    auto listener = notificationListener;
    auto screen = cx.environmentValues().object<NavigationModel>();
    // Comes before the notification is read below, so a value set during the handoff is already
    // seen in this pass.
    cx.stateObject([&] { return std::make_shared<NotificationHandoff>(listener, userInfo, screen); });
    const auto& notification = cx.observedObject(listener).notification.value();

    AnyView content = EmptyView();
    if (notification) {
        // Closing the timeout page clears the notification, which brings the content back to
        // empty.
        if (notification->is<NotificationType::expired>()) {
            content = SigningStatusView{SigningStatusView::StatusType::timeout,
                                        [listener] { listener->notification = std::nullopt; },
                                        FuturaeSessionInfo::SessionType::generic};
        } else if (const auto* signing = notification->as<NotificationType::signing>()) {
            // The session id is the view's identity: a second notification with another session
            // gets a new view instead of the state of the first.
            content = AnyView(SigningView(SigningType::pushNotification, Binding<bool>::constant(false),
                                  Binding<bool>::constant(false), signing->session))
                          .id(signing->session.sessionId);
        } else if (const auto* login = notification->as<NotificationType::webLogin>()) {
            // Its view model is made once per screen, which the session's id names.
            content = AnyView(WebLoginView(listener, SigningType::pushNotification, login->session))
                          .id(login->session.sessionId);
        }
    }
    // Whatever the content, it sits behind the unlock view; without a login it also gets a
    // navigation view of its own.
    AnyView guarded = UnlockView{std::move(content)};
    if (!AppCore::shared().isLoggedIn())
        guarded = navigationViewWrapped(guarded);
    return guarded.accessibilityIdentifier("notification_view");
}

} // namespace hvk
