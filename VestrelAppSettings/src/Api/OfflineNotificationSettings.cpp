/*
 * Keeps in memory what offline writes have sent and applies it to the answers read from files. The
 * update methods store values by type or account, and the matching read methods take the file's
 * answer, overlay the stored values and return it; for devices, the stored ids are removed
 * instead. Because shared hands out one instance, a write through one mock shows in reads through
 * another.
 */
#include "VestrelAppSettings/Api/OfflineNotificationSettings.h"

#include <algorithm>

namespace hvk {

std::shared_ptr<OfflineNotificationSettings> OfflineNotificationSettings::shared() {
    static const auto state = std::make_shared<OfflineNotificationSettings>();
    return state;
}

namespace {

// A known type takes over the sent flag but keeps its value if none was sent: {on, 50} merged with
// {off, none} gives {off, 50}. An unknown type is appended whole. The same rule serves to collect
// writes and to lay them over the file.
void offlineMergeChannel(std::vector<ChannelSetting>& list, const ChannelSetting& sent) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const ChannelSetting& setting) { return setting.type == sent.type; });
    if (found == list.end()) {
        list.push_back(sent);
        return;
    }
    found->enabled = sent.enabled;
    if (sent.value)
        found->value = sent.value;
}

} // namespace

// Writes accumulate, so a channel left out of a later write keeps what an earlier one sent.
void OfflineNotificationSettings::updateChannels(const NotificationsChannelResponse& sent) {
    if (!sentChannels_)
        sentChannels_.emplace();
    for (const auto& setting : sent.channelSettings)
        offlineMergeChannel(sentChannels_->channelSettings, setting);
}

NotificationsChannelResponse OfflineNotificationSettings::channels(NotificationsChannelResponse file) const {
    if (sentChannels_)
        for (const auto& setting : sentChannels_->channelSettings)
            offlineMergeChannel(file.channelSettings, setting);
    return file;
}

void OfflineNotificationSettings::updateContractSetting(appsettings::NotificationType type, bool enabled) {
    contract_[type] = enabled;
}

// Only types that the file lists can change; a written type the file lacks does not appear,
// whereas channels and accountSettings append it.
ContractNotificationSettingsResponse
OfflineNotificationSettings::contractSettings(ContractNotificationSettingsResponse file) const {
    for (auto& setting : file.notificationSettings)
        if (const auto found = contract_.find(setting.type); found != contract_.end())
            setting.enabled = found->second;
    return file;
}

void OfflineNotificationSettings::updateAccountSetting(const std::string& accountId,
                                                       const AccountNotificationSetting& setting) {
    // The setting is replaced as a whole, so nothing of an earlier write for the same account and
    // type remains.
    accounts_[accountId].insert_or_assign(setting.notificationType, setting);
}

AccountNotificationSettings
OfflineNotificationSettings::accountSettings(const std::string& accountId,
                                             AccountNotificationSettings file) const {
    const auto account = accounts_.find(accountId);
    if (account == accounts_.end())
        return file;
    auto& list = file.accountNotificationSettings;
    // Here too a sent setting replaces the file's entry completely, with no merging of single
    // fields.
    for (const auto& [type, sent] : account->second) {
        const auto found =
            std::find_if(list.begin(), list.end(), [type = type](const AccountNotificationSetting& s) {
                return s.notificationType == type;
            });
        if (found == list.end())
            list.push_back(sent);
        else
            *found = sent;
    }
    return file;
}

// The two flags are merged separately, so a write that carries only the sell flag leaves an
// earlier buy flag in place.
void OfflineNotificationSettings::updateCustodySettings(const std::string& accountId,
                                                        const CustodyAccountSettingsRequestBody& body) {
    auto& kept = custody_[accountId];
    if (body.buyOrderEnabled)
        kept.buyOrderEnabled = body.buyOrderEnabled;
    if (body.sellOrderEnabled)
        kept.sellOrderEnabled = body.sellOrderEnabled;
}

CustodyAccountSettingsResponse
OfflineNotificationSettings::custodySettings(const std::string& accountId,
                                             CustodyAccountSettingsResponse file) const {
    if (const auto found = custody_.find(accountId); found != custody_.end()) {
        if (found->second.buyOrderEnabled)
            file.buyOrderEnabled = found->second.buyOrderEnabled;
        if (found->second.sellOrderEnabled)
            file.sellOrderEnabled = found->second.sellOrderEnabled;
    }
    return file;
}

// The custody flag is part of the key, so a custody account and another account with the same id
// keep separate aliases. An empty alias is stored like any other and then overrides the file's.
void OfflineNotificationSettings::updateAlias(bool custody, const std::string& accountId, std::string alias) {
    aliases_[{custody, accountId}] = std::move(alias);
}

AliasResponse OfflineNotificationSettings::alias(bool custody, const std::string& accountId,
                                                 AliasResponse file) const {
    if (const auto found = aliases_.find({custody, accountId}); found != aliases_.end())
        file.alias = found->second;
    return file;
}

// Nothing here takes an id out again, so a device stays deregistered for the life of this object.
void OfflineNotificationSettings::deregister(const std::string& deviceId) {
    deregistered_.insert(deviceId);
}

DevicesResponse OfflineNotificationSettings::devices(DevicesResponse file) const {
    // The whole id is compared, so deregister must be given the id exactly as it is listed.
    std::erase_if(file.pushRegisteredDevices, [this](const DevicesResponse::PushRegisteredDevice& entry) {
        return deregistered_.contains(entry.device.deviceId);
    });
    return file;
}

} // namespace hvk
