#pragma once
// `NotificationsOverview`: everything about the bank's notifications on one list. Warnings (no
// active channel, system permission missing, failed loads and failed switches), a header, the
// active channels with the way to the channels form, the contract's four notification switches
// (payments, documents, messaging) and the way to the account alerts. A switch shows the state the
// back-end confirmed: flipping it sends the opposite, and only a success turns it.
#include "VestrelAppSettings/Models/ContractNotificationSettingsResponse.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace hvk {

class NotificationsOverviewViewModel;
struct VeslApiNotificationSettingsProtocol;

struct NotificationsOverview {
    using ChannelsProvider = Provider<Void, NotificationsChannelResponse>;
    using SettingsProvider = Provider<Void, std::vector<NotificationSetting>>;
    /// Input: the value to send; a success gives an output.
    using SwitchProvider = Provider<bool, Void>;

    /// Tests give their own; none: the container's client (taken once per process), a new view
    /// model, the main queue.
    std::shared_ptr<const VeslApiNotificationSettingsProtocol> api = nullptr;
    std::function<std::shared_ptr<NotificationsOverviewViewModel>()> makeViewModel = nullptr;
    SchedulerPtr scheduler = nullptr;

    /// The types that have a switch, in this order.
    static const std::vector<appsettings::NotificationType>& supportedNotificationTypes();
    /// The settings of the supported types, in the back-end's order, repeats kept.
    static std::vector<NotificationSetting>
    supportedSettings(const std::vector<NotificationSetting>& settings);
    /// A payment switch is on while no channel is active.
    static bool showsNoActiveChannelWarning(const NotificationsOverviewViewModel& model);

    static constexpr const char* identifier = "notifications_overview";
    static constexpr const char* channelsRowIdentifier = "notifications_overview_channels";
    static constexpr const char* accountAlertsRowIdentifier = "notifications_overview_account_alerts";
    static constexpr const char* noActiveChannelIdentifier = "notifications_overview_no_active_channel";
    static constexpr const char* notAuthorizedIdentifier = "notifications_overview_not_authorized";
    static constexpr const char* enableButtonIdentifier = "notifications_overview_enable_notifications";
    static constexpr const char* paymentFailedIdentifier = "notifications_overview_payment_failed";
    static constexpr const char* approvePaymentIdentifier = "notifications_overview_approve_payment";
    static constexpr const char* newDocumentsIdentifier = "notifications_overview_new_documents";
    static constexpr const char* incomingMailIdentifier = "notifications_overview_incoming_mail";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
