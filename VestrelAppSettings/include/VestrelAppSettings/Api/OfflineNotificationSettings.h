#pragma once
// What the offline writes of the settings module sent, kept for the process and laid over the
// answer files by the next reads: the channel list, the contract's switches, the alerts, order
// switches and aliases per account, and the devices deregistered. Used on the main queue only.
#include "VestrelAppSettings/Models/AccountNotificationSettings.h"
#include "VestrelAppSettings/Models/AliasResponse.h"
#include "VestrelAppSettings/Models/ContractNotificationSettingsResponse.h"
#include "VestrelAppSettings/Models/CustodyAccountSettings.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class OfflineNotificationSettings {
public:
    /// The one state of the app's offline answers.
    static std::shared_ptr<OfflineNotificationSettings> shared();

    /// Each sent channel replaces the first of its type: its switch, and its address when it
    /// carries one. A type the list lacks is added.
    void updateChannels(const NotificationsChannelResponse& sent);
    NotificationsChannelResponse channels(NotificationsChannelResponse file) const;

    void updateContractSetting(appsettings::NotificationType type, bool enabled);
    ContractNotificationSettingsResponse contractSettings(ContractNotificationSettingsResponse file) const;

    /// The sent alert replaces the account's alert of its kind.
    void updateAccountSetting(const std::string& accountId, const AccountNotificationSetting& setting);
    AccountNotificationSettings accountSettings(const std::string& accountId,
                                                AccountNotificationSettings file) const;

    /// Only the switches the body carries change.
    void updateCustodySettings(const std::string& accountId, const CustodyAccountSettingsRequestBody& body);
    CustodyAccountSettingsResponse custodySettings(const std::string& accountId,
                                                   CustodyAccountSettingsResponse file) const;

    void updateAlias(bool custody, const std::string& accountId, std::string alias);
    AliasResponse alias(bool custody, const std::string& accountId, AliasResponse file) const;

    void deregister(const std::string& deviceId);
    DevicesResponse devices(DevicesResponse file) const;

private:
    std::optional<NotificationsChannelResponse> sentChannels_;
    std::map<appsettings::NotificationType, bool> contract_;
    std::map<std::string, std::map<AccountNotificationSetting::NotificationType, AccountNotificationSetting>>
        accounts_;
    std::map<std::string, CustodyAccountSettingsRequestBody> custody_;
    std::map<std::pair<bool, std::string>, std::string> aliases_;
    std::set<std::string> deregistered_;
};

} // namespace hvk
