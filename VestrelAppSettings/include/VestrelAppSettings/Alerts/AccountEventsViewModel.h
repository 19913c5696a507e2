#pragma once
// The alert settings of one account: its alias, the amount alerts of an ordinary account or the
// order alerts of a custody account, and whether the contract has any notification channel on.
// Made per visit of the account's alert screen; `load` runs each time the screen's list appears.
// The alert sections save through the two save queues, which send one save after the other.
#include "VestrelAppSettings/Alerts/AlertSaveQueue.h"
#include "VestrelAppSettings/Models/AccountNotificationSettings.h"
#include "VestrelAppSettings/Models/AliasResponse.h"
#include "VestrelAppSettings/Models/CustodyAccountSettings.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountType.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

struct VeslApiNotificationSettingsProtocol;

/// The two order alerts of a custody account, each saved on its own.
enum class CustodyOrderAlert { buy, sell };

/// The back-end is the container's notification-settings client unless given; the loaders
/// deliver on the main queue unless given (tests give a fake and the test scheduler).
struct AccountEventsDependencies {
    std::shared_ptr<VeslApiNotificationSettingsProtocol> api = nullptr;
    SchedulerPtr scheduler = nullptr;
};

class AccountEventsViewModel : public ObservableObject {
public:
    using AliasProvider = Provider<std::string, AliasResponse>;
    using UpdateAliasProvider = Provider<std::pair<std::string, std::string>, Void>;
    using AccountSettingsProvider = Provider<std::string, AccountNotificationSettings>;
    using CustodyAccountSettingsProvider = Provider<std::string, CustodyAccountSettingsResponse>;
    using UpdateAccountSettingsQueue =
        AlertSaveQueue<AccountNotificationSetting::NotificationType, AccountNotificationSetting>;
    using UpdateCustodyAccountSettingsQueue =
        AlertSaveQueue<CustodyOrderAlert, CustodyAccountSettingsRequestBody>;
    using NotificationChannelsProvider = Provider<Void, NotificationsChannelResponse>;

    using Dependencies = AccountEventsDependencies;

    /// Starts no request.
    AccountEventsViewModel(std::string id, std::string title, std::optional<AccountType> type,
                           Dependencies dependencies = {});
    ~AccountEventsViewModel() override;

    const std::shared_ptr<AliasProvider> accountAliasProvider;
    const std::shared_ptr<AliasProvider> custodyAccountAliasProvider;
    const std::shared_ptr<UpdateAliasProvider> updateAccountAliasProvider;
    const std::shared_ptr<UpdateAliasProvider> updateCustodyAccountAliasProvider;
    const std::shared_ptr<AccountSettingsProvider> accountSettingsProvider;
    const std::shared_ptr<CustodyAccountSettingsProvider> custodyAccountSettingsProvider;
    const std::shared_ptr<UpdateAccountSettingsQueue> updateAccountSettingsProvider;
    const std::shared_ptr<UpdateCustodyAccountSettingsQueue> updateCustodyAccountSettingsProvider;
    const std::shared_ptr<NotificationChannelsProvider> notificationChannelsProvider;

    Published<std::string> alias{this, std::string()};
    Published<std::optional<AccountNotificationSettings>> accountNotificationSettings{this, std::nullopt};
    Published<std::optional<CustodyAccountSettingsResponse>> custodyAccountNotificationSettings{this,
                                                                                                std::nullopt};
    Published<bool> areAllChannelsDisabled{this, false};
    /// The alias, when last saved, was an account number.
    Published<bool> invalidAlias{this, false};
    /// The alias, when last loaded or saved, was empty.
    Published<bool> emptyAlias{this, false};

    const std::string id;
    const std::string title;
    const std::optional<AccountType> type;

    /// Custody and retirement custody accounts; an account of unknown kind is ordinary.
    bool isCustody() const;

    /// Reloads alias and alerts (clearing the alert list first) and the channels unless they load;
    /// nothing without an account id.
    void load();
    /// Checks `alias` and sends it unchanged, whatever the check says.
    void saveAlias();
    void applyAlias(const std::string& text);

    CancellableSet cancellables;

private:
    void observeAccountAlias();
    void observeCustodyAccountAlias();
    void observeNotificationChannels();
    void observeAccountSettings();
    void observeCustodyAccountSettings();
};

/// An account number as an alias: a postal account number of at least 3 characters, or an IBAN.
bool isAccountNumberAlias(const std::string& alias);

} // namespace hvk
