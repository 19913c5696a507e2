#pragma once
// The form for the channels of the bank's notifications: push messages, SMS and e-mail, with the
// phone number and e-mail address. It loads the channels (GET "notification-channels") and the
// devices registered for push, and saves with PUT "notification-channels": at once when push is
// switched (also back off when its alert is cancelled), with Done, and when the form goes away
// with changes that were not saved yet. Done closes the form only once the save succeeded; an
// invalid phone number or e-mail address of a switched-on channel keeps it open with a message.
#include "VestrelAppSettings/Channels/NotificationsChannelViewModel.h"
#include "dispatch/Scheduler.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace hvk {

struct VeslApiDevicesProtocol;
struct VeslApiNotificationSettingsProtocol;

struct NotificationsChannelView {
    /// Where the calls go; by default the clients of the dependency container, each taken on
    /// its first use and kept, and the main queue.
    struct Services {
        std::function<std::shared_ptr<VeslApiNotificationSettingsProtocol>()> settingsApi;
        std::function<std::shared_ptr<VeslApiDevicesProtocol>()> devicesApi;
        NotificationsChannelViewModel::Services model;
    };

    Services services;

    static constexpr const char* identifier = "appsettings_notifications_channels";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
