#pragma once
// `NotificationsOverviewViewModel`: the state of the notifications overview. The screen's loaders
// hand it the active channels and the contract's notification switches; the model turns them into
// the four switch flags, decides from the contract's profile and the accounts whether the switch for
// payments to approve is offered, and reads, asks for and explains the system permission.
#include "VestrelAppSettings/Models/ContractNotificationSettingsResponse.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "notifications/UNNotificationTypes.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountProtocol;
struct VeslApiProfileProtocol;
class UNUserNotificationCenter;

class NotificationsOverviewViewModel : public ObservableObject,
                                       public std::enable_shared_from_this<NotificationsOverviewViewModel> {
public:
    using ProfileProvider = Provider<Void, ContractResponse::ProfileParameters>;
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    /// Input: whether the accounts request ignores the local cache.
    using AccountsProvider = Provider<bool, AccountList>;

    /// Every member left empty takes the app's own.
    struct Dependencies {
        /// None: the container's profile API, resolved once per process.
        std::shared_ptr<VeslApiProfileProtocol> profileApi;
        /// None: a loader of the route "//accounts/data".
        std::shared_ptr<AccountsProvider> accountsProvider;
        /// None: the process's notification centre.
        std::shared_ptr<UNUserNotificationCenter> notificationCenter;
        /// None: `AppCore.shared` registers for remote notifications when the status allows.
        std::function<void(UNAuthorizationStatus)> registerForRemoteNotificationsIfAuthorized;
        /// None: opens the app's page of the system settings.
        std::function<void()> openSettings;
        /// Where loaders run and status answers arrive. None: the main queue.
        SchedulerPtr scheduler;
    };

    NotificationsOverviewViewModel();
    explicit NotificationsOverviewViewModel(Dependencies dependencies);
    ~NotificationsOverviewViewModel() override;

    Published<std::shared_ptr<ProfileProvider>> profileProvider;
    Published<std::shared_ptr<AccountsProvider>> accountsProvider;
    CancellableSet subscriptions;
    /// Display names of the active channels, in the back-end's order.
    Published<std::vector<std::string>> notificationChannels{this, {}};
    /// Setting a list that is not empty applies it to the four switch flags.
    Published<std::vector<NotificationSetting>> notificationSetting{this, {}};
    Published<bool> notificationPaymentFailed{this, false};
    Published<bool> notificationApprovePayment{this, false};
    Published<bool> notificationNewEDocumentAvailable{this, false};
    Published<bool> notificationsNotAuthorized{this, false};
    Published<bool> notificationIncomingMail{this, false};
    Published<bool> displayPaymentToggle{this, false};
    Published<std::optional<UNAuthorizationStatus>> notificationStatus{this, std::nullopt};

    std::optional<appsettings::NotificationType> paymentFailedType() const;
    std::optional<appsettings::NotificationType> approvePaymentType() const;
    std::optional<appsettings::NotificationType> newEDocumentType() const;
    std::optional<appsettings::NotificationType> incomingMailType() const;
    bool isPaymentFailedEnabled() const;
    bool isApprovePaymentEnabled() const;
    bool isNewEDocumentEnabled() const;
    bool isIncomingMailEnabled() const;

    virtual void observeProfileParameters();
    virtual void observeAccounts();
    virtual void applyNotificationSettings();
    /// Reads the system permission; the screen runs it on appearing and on every return to the foreground.
    virtual void updateAuthorizationStatus();
    /// Not asked yet: asks for the permission. Else: opens the app's page of the system settings.
    virtual void enableNotifications();

    /// The display names ("SMS", "E-Mail", "Push") of the enabled channels, in their order.
    static std::vector<std::string> activeChannelNames(const NotificationsChannelResponse& response);

private:
    std::optional<appsettings::NotificationType> typeIfPresent(appsettings::NotificationType type) const;
    bool firstEnabled(appsettings::NotificationType type) const;

    std::shared_ptr<UNUserNotificationCenter> center_;
    std::function<void(UNAuthorizationStatus)> registerIfAuthorized_;
    std::function<void()> openSettings_;
    SchedulerPtr scheduler_;
};

} // namespace hvk
