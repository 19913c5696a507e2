#pragma once
// The notification-settings calls of the e-banking back-end: channels, the contract's switches,
// the amount alerts and order notifications of accounts, and account aliases. Paths are relative
// to the current-version base; an account id goes into the path as one escaped segment ("." and
// ".." fail the call with `InvalidPathSegmentError` and nothing is sent). Writes are PUT and
// deliver `Void` on any 2xx answer.
#include "VestrelAppSettings/Models/AccountNotificationSettings.h"
#include "VestrelAppSettings/Models/AliasResponse.h"
#include "VestrelAppSettings/Models/ContractNotificationSettingsResponse.h"
#include "VestrelAppSettings/Models/CustodyAccountSettings.h"
#include "VestrelAppSettings/Models/NotificationsChannelResponse.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"

#include <string>

namespace hvk {

struct VeslApiNotificationSettingsProtocol : virtual VeslApiBaseProtocol {
    /// GET "notification-channels".
    virtual AnyPublisher<NotificationsChannelResponse, Error> getNotificationChannels() const = 0;
    /// PUT "notification-channels" with the whole list.
    virtual AnyPublisher<Void, Error>
    updateNotificationChannels(NotificationsChannelResponse channels) const = 0;
    /// GET "contract/notification-settings".
    virtual AnyPublisher<ContractNotificationSettingsResponse, Error>
    getContractNotificationSettings() const = 0;
    /// PUT "contract/notification-settings/<raw type>" with {"enabled": enabled}.
    virtual AnyPublisher<Void, Error>
    updateContractNotificationSetting(bool enabled, appsettings::NotificationType type) const = 0;
    /// GET "accounts/<id>/notification-settings".
    virtual AnyPublisher<AccountNotificationSettings, Error>
    getAccountNotificationSettings(std::string accountId) const = 0;
    /// PUT "accounts/<id>/notification-settings" with the one alert.
    virtual AnyPublisher<Void, Error>
    updateAccountNotificationSetting(std::string accountId, AccountNotificationSetting setting) const = 0;
    /// GET "accounts/<id>/alias".
    virtual AnyPublisher<AliasResponse, Error> getAccountAlias(std::string accountId) const = 0;
    /// GET "accounts/custody/<id>/alias".
    virtual AnyPublisher<AliasResponse, Error> getCustodyAccountAlias(std::string accountId) const = 0;
    /// PUT "accounts/<id>/alias" with {"alias": alias}.
    virtual AnyPublisher<Void, Error> updateAccountAlias(std::string accountId, std::string alias) const = 0;
    /// PUT "accounts/custody/<id>/alias" with {"alias": alias}.
    virtual AnyPublisher<Void, Error> updateCustodyAccountAlias(std::string accountId,
                                                                std::string alias) const = 0;
    /// GET "accounts/custody/<id>/notification-settings".
    virtual AnyPublisher<CustodyAccountSettingsResponse, Error>
    getCustodyAccountSettings(std::string accountId) const = 0;
    /// PUT "accounts/custody/<id>/notification-settings" with the switches to change.
    virtual AnyPublisher<Void, Error>
    updateCustodyAccountSettings(std::string accountId, CustodyAccountSettingsRequestBody body) const = 0;
};

} // namespace hvk
