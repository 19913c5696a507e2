#pragma once
// The full-screen confirmation of a push message of the strong-authentication service: the payload
// goes to the push listener, and the screen then shows the web-login confirmation for a login
// session, the signing screen for any other session, or the time-out notice for an expired push.
#include "VestrelOneApp/Push/NotificationListenerViewModel.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

struct NotificationView {
    /// With the container's shared listener. The payload is handed over once per screen, when it is
    /// first shown (the route may be resolved again while the screen stays).
    explicit NotificationView(NotificationUserInfo userInfo);
    NotificationView(std::shared_ptr<NotificationListenerViewModel> notificationListener, NotificationUserInfo userInfo);

    std::shared_ptr<NotificationListenerViewModel> notificationListener;
    NotificationUserInfo userInfo;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
