#pragma once
// The form for the channels of the bank's notifications: push messages, SMS and e-mail, with the
// phone number and e-mail address. It loads the channels (GET "notification-channels") and the
// devices registered for push, and saves with PUT "notification-channels": at once when push is
// switched (also back off when its alert is cancelled), with Done, and when the form goes away
// with changes that were not saved yet. Done closes the form only once the save succeeded; an
// invalid phone number or e-mail address of a switched-on channel keeps it open with a message.
#include "ui/View.h"

namespace hvk {

struct NotificationsChannelView {
    static constexpr const char* identifier = "appsettings_notifications_channels";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
