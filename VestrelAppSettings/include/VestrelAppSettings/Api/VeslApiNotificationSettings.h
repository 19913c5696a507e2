/*
 * Gives one protocol two interchangeable implementations, so code holding a
 * `VeslApiNotificationSettingsProtocol` need not know which one answers. The live type adds no
 * data members and works through its `VeslApi` base. The offline type pairs a bundle with a state
 * object: update calls go into the state, get calls draw on both. Each call is const and returns a
 * publisher that carries the result or the error.
 */
#pragma once
// The notification-settings calls: live on the shared REST client, offline from the module's
// answer files. Offline answers come without delay. Offline, what a write sends is kept in
// memory for the process (`OfflineNotificationSettings`) and laid over the files' content by the
// next reads, so the demo's switches, alerts and aliases stick.
#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "foundation/Bundle.h"

#include <memory>
#include <string_view>

namespace hvk {

// `VeslApi` is a virtual base, so the most derived class constructs it: a class derived from this
// one has to initialise `VeslApi` itself, and the `api` passed to this constructor does not do it
// then.
struct VeslApiNotificationSettings : virtual VeslApi, VeslApiNotificationSettingsProtocol {
    explicit VeslApiNotificationSettings(const VeslApi& api = VeslApi::shared());

    AnyPublisher<NotificationsChannelResponse, Error> getNotificationChannels() const override;
    // Carries the full list and not a difference, so a caller that flips one switch passes the
    // other channels along.
    AnyPublisher<Void, Error>
    updateNotificationChannels(NotificationsChannelResponse channels) const override;
    AnyPublisher<ContractNotificationSettingsResponse, Error>
    getContractNotificationSettings() const override;
    // The type goes into the path and only the switch into the body: (false, secureEmail) becomes
    // PUT "contract/notification-settings/SECUREMAIL" with {"enabled": false}.
    AnyPublisher<Void, Error>
    updateContractNotificationSetting(bool enabled, appsettings::NotificationType type) const override;
    AnyPublisher<AccountNotificationSettings, Error>
    getAccountNotificationSettings(std::string accountId) const override;
    AnyPublisher<Void, Error>
    updateAccountNotificationSetting(std::string accountId,
                                     AccountNotificationSetting setting) const override;
    AnyPublisher<AliasResponse, Error> getAccountAlias(std::string accountId) const override;
    // Ordinary and custody ids are both plain strings, so the compiler cannot catch a mix-up; the
    // method chosen decides between "accounts/<id>/alias" and "accounts/custody/<id>/alias".
    AnyPublisher<AliasResponse, Error> getCustodyAccountAlias(std::string accountId) const override;
    AnyPublisher<Void, Error> updateAccountAlias(std::string accountId, std::string alias) const override;
    AnyPublisher<Void, Error> updateCustodyAccountAlias(std::string accountId,
                                                        std::string alias) const override;
    AnyPublisher<CustodyAccountSettingsResponse, Error>
    getCustodyAccountSettings(std::string accountId) const override;
    // Absent differs from false: buy = false with sell absent sends {"buyOrderEnabled": false} and
    // leaves sell unmentioned.
    AnyPublisher<Void, Error>
    updateCustodyAccountSettings(std::string accountId,
                                 CustodyAccountSettingsRequestBody body) const override;
};

// The declaration is enough for the `shared_ptr` uses below; code that creates or uses the state
// needs the full type.
class OfflineNotificationSettings;

struct VeslOfflineMocksNotificationSettings : virtual VeslOfflineMocks, VeslApiNotificationSettingsProtocol {
    /// Over the module's bundle and the process's offline state.
    explicit VeslOfflineMocksNotificationSettings(std::shared_ptr<ServerConfig> serverConfig);
    /// Over `bundle` and `state` (tests).
    VeslOfflineMocksNotificationSettings(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle,
                                         std::shared_ptr<OfflineNotificationSettings> state);

    AnyPublisher<NotificationsChannelResponse, Error> getNotificationChannels() const override;
    AnyPublisher<Void, Error>
    updateNotificationChannels(NotificationsChannelResponse channels) const override;
    AnyPublisher<ContractNotificationSettingsResponse, Error>
    getContractNotificationSettings() const override;
    AnyPublisher<Void, Error>
    updateContractNotificationSetting(bool enabled, appsettings::NotificationType type) const override;
    AnyPublisher<AccountNotificationSettings, Error>
    getAccountNotificationSettings(std::string accountId) const override;
    AnyPublisher<Void, Error>
    updateAccountNotificationSetting(std::string accountId,
                                     AccountNotificationSetting setting) const override;
    AnyPublisher<AliasResponse, Error> getAccountAlias(std::string accountId) const override;
    AnyPublisher<AliasResponse, Error> getCustodyAccountAlias(std::string accountId) const override;
    AnyPublisher<Void, Error> updateAccountAlias(std::string accountId, std::string alias) const override;
    AnyPublisher<Void, Error> updateCustodyAccountAlias(std::string accountId,
                                                        std::string alias) const override;
    AnyPublisher<CustodyAccountSettingsResponse, Error>
    getCustodyAccountSettings(std::string accountId) const override;
    // The body has no `sanityValue`, so a write can supply only the two switches of what
    // `getCustodyAccountSettings` returns.
    AnyPublisher<Void, Error>
    updateCustodyAccountSettings(std::string accountId,
                                 CustodyAccountSettingsRequestBody body) const override;

    // Includes the ".bundle" suffix, which the stop message of `appSettingsBundle` leaves out.
    static constexpr std::string_view bundleName = "VestrelSDK_VestrelAppSettings.bundle";
    static constexpr std::string_view channelsFile = "notification_channels_response";
    static constexpr std::string_view contractSettingsFile = "contract_notification_settings_response";
    static constexpr std::string_view accountSettingsFile = "account_notification_settings_response";
    // One name for both kinds of account; `AliasResponse` holds no account id, so the content
    // cannot tell whose alias it is.
    static constexpr std::string_view aliasFile = "alias_response";
    static constexpr std::string_view custodySettingsFile = "custody_account_notification_settings_response";
    static constexpr std::string_view devicesFile = "devices_response";
    static constexpr std::string_view deviceDeregisterFile = "device_deregister_response";

    /// The module's bundle among the app's resources, looked up once; stops the program with
    /// "unable to find bundle named VestrelSDK_VestrelAppSettings" when the app lacks it.
    static const Bundle& appSettingsBundle();

private:
    Bundle bundle_;
    // Const update calls can still change the state, because constness stops at the pointer.
    // Copies of this object share it too, so a write through one is visible to the others.
    std::shared_ptr<OfflineNotificationSettings> state_;
};

} // namespace hvk
