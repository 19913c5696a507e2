/*
 * Shows the welcome screen with the activation view it was given, unless a notification is being
 * handled.
 */
#include "VestrelOneApp/Notification/OneAppWelcomeView.h"

#include "VestrelAuthenticationCore/Login/WelcomeView.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

OneAppWelcomeView::OneAppWelcomeView(AnyView activation)
    : OneAppWelcomeView(Container::shared().resolve<NotificationListenerViewModel>(), std::move(activation)) {}

OneAppWelcomeView::OneAppWelcomeView(std::shared_ptr<NotificationListenerViewModel> listener, AnyView activation)
    : notificationListener(std::move(listener))
    , activationView(std::move(activation)) {}

AnyView OneAppWelcomeView::body(ViewContext& cx) const {
    // Observing the listener redraws this view when the flag changes, so the welcome screen gives
    // way to the notification and can come back afterwards.
    if (cx.observedObject(notificationListener).isHandlingNotification.value())
        return EmptyView();
    return WelcomeView(activationView);
}

} // namespace hvk
