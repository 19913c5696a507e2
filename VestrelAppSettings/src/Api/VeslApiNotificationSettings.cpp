/*
 * Reads and writes notification settings and account aliases, once over the network and once
 * offline. The live class turns a call into one request on the base URL: reads are GETs with a
 * decoded answer, writes are PUTs with a JSON body and no content in return. The offline class
 * reads a bundled file and has OfflineNotificationSettings lay earlier writes over it, while its
 * own writes only change that state. Offline reads and writes therefore have to use the same state
 * object for a change to show.
 */
#include "VestrelAppSettings/Api/VeslApiNotificationSettings.h"

#include "VestrelAppSettings/Api/OfflineNotificationSettings.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "foundation/KillPoint.h"
#include "reactive/Sources.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>

namespace hvk {

// Live calls.

namespace {

// Gives accounts/42/alias for account 42 and last part alias, and accounts/custody/42/alias when
// custody is set. The id is wrapped in PathPart::id because it is data, unlike the fixed words
// around it.
URL notificationSettingsAccountPath(const URL& base, const std::string& accountId, bool custody,
                                    PathPart last) {
    if (custody)
        return appendingPathParts(base, {"accounts", "custody", PathPart::id(accountId), last});
    return appendingPathParts(base, {"accounts", PathPart::id(accountId), last});
}

} // namespace

// The base is copied from api, so these calls go out with the setup that api has.
VeslApiNotificationSettings::VeslApiNotificationSettings(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<NotificationsChannelResponse, Error>
VeslApiNotificationSettings::getNotificationChannels() const {
    // The lambda only adds the path and method; currentVersionRequest supplies the base URL, and
    // the template argument fixes the type of the answer.
    return currentVersionRequest<NotificationsChannelResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"notification-channels"}), URLRequestMethod::get, "");
    });
}

AnyPublisher<Void, Error>
VeslApiNotificationSettings::updateNotificationChannels(NotificationsChannelResponse channels) const {
    // The channels are moved into the lambda, so the request can still be built after this method
    // has returned.
    return currentVersionVoidRequest([channels = std::move(channels)](const URL& base) {
        return withJSONBody(
            makeRequest(appendingPathParts(base, {"notification-channels"}), URLRequestMethod::put, ""),
            channels);
    });
}

AnyPublisher<ContractNotificationSettingsResponse, Error>
VeslApiNotificationSettings::getContractNotificationSettings() const {
    return currentVersionRequest<ContractNotificationSettingsResponse>([](const URL& base) {
        return makeRequest(appendingPathParts(base, {"contract", "notification-settings"}),
                           URLRequestMethod::get, "");
    });
}

// The type goes into the path and only the flag into the body, so a call changes one type and
// sends, for example, {"enabled": true}.
AnyPublisher<Void, Error>
VeslApiNotificationSettings::updateContractNotificationSetting(bool enabled,
                                                               appsettings::NotificationType type) const {
    return currentVersionVoidRequest([enabled, type](const URL& base) {
        const std::map<std::string, bool> body{{"enabled", enabled}};
        return withJSONBody(makeRequest(appendingPathParts(base, {"contract", "notification-settings",
                                                                  PathPart::id(json::rawValue(type))}),
                                        URLRequestMethod::put, ""),
                            body);
    });
}

// The false passed to the path helper selects the path without the custody segment.
AnyPublisher<AccountNotificationSettings, Error>
VeslApiNotificationSettings::getAccountNotificationSettings(std::string accountId) const {
    return currentVersionRequest<AccountNotificationSettings>([accountId =
                                                                   std::move(accountId)](const URL& base) {
        return makeRequest(notificationSettingsAccountPath(base, accountId, false, "notification-settings"),
                           URLRequestMethod::get, "");
    });
}

// Unlike the contract call, the type travels in the body as part of setting, and the path is the
// same as for reading.
AnyPublisher<Void, Error>
VeslApiNotificationSettings::updateAccountNotificationSetting(std::string accountId,
                                                              AccountNotificationSetting setting) const {
    return currentVersionVoidRequest(
        [accountId = std::move(accountId), setting = std::move(setting)](const URL& base) {
            return withJSONBody(
                makeRequest(notificationSettingsAccountPath(base, accountId, false, "notification-settings"),
                            URLRequestMethod::put, ""),
                setting);
        });
}

AnyPublisher<AliasResponse, Error> VeslApiNotificationSettings::getAccountAlias(std::string accountId) const {
    return currentVersionRequest<AliasResponse>([accountId = std::move(accountId)](const URL& base) {
        return makeRequest(notificationSettingsAccountPath(base, accountId, false, "alias"),
                           URLRequestMethod::get, "");
    });
}

// Differs from getAccountAlias only in the custody flag, which adds a segment to the path; the
// answer has the same type.
AnyPublisher<AliasResponse, Error>
VeslApiNotificationSettings::getCustodyAccountAlias(std::string accountId) const {
    return currentVersionRequest<AliasResponse>([accountId = std::move(accountId)](const URL& base) {
        return makeRequest(notificationSettingsAccountPath(base, accountId, true, "alias"),
                           URLRequestMethod::get, "");
    });
}

// The alias is wrapped in AliasResponse, so the body sent has the same type as the answer that
// getAccountAlias reads. An empty alias is sent as it is, without a check.
AnyPublisher<Void, Error> VeslApiNotificationSettings::updateAccountAlias(std::string accountId,
                                                                          std::string alias) const {
    return currentVersionVoidRequest(
        [accountId = std::move(accountId), body = AliasResponse{std::move(alias)}](const URL& base) {
            return withJSONBody(makeRequest(notificationSettingsAccountPath(base, accountId, false, "alias"),
                                            URLRequestMethod::put, ""),
                                body);
        });
}

// The flag here must match the one in getCustodyAccountAlias, or the alias would be written to one
// path and read from another.
AnyPublisher<Void, Error> VeslApiNotificationSettings::updateCustodyAccountAlias(std::string accountId,
                                                                                 std::string alias) const {
    return currentVersionVoidRequest(
        [accountId = std::move(accountId), body = AliasResponse{std::move(alias)}](const URL& base) {
            return withJSONBody(makeRequest(notificationSettingsAccountPath(base, accountId, true, "alias"),
                                            URLRequestMethod::put, ""),
                                body);
        });
}

// The last path part is the same as for other accounts, but under custody the answer is a
// CustodyAccountSettingsResponse and not a list of settings by type.
AnyPublisher<CustodyAccountSettingsResponse, Error>
VeslApiNotificationSettings::getCustodyAccountSettings(std::string accountId) const {
    return currentVersionRequest<CustodyAccountSettingsResponse>([accountId =
                                                                      std::move(accountId)](const URL& base) {
        return makeRequest(notificationSettingsAccountPath(base, accountId, true, "notification-settings"),
                           URLRequestMethod::get, "");
    });
}

// Takes a request type of its own, whereas channels and aliases use one type for both directions.
AnyPublisher<Void, Error>
VeslApiNotificationSettings::updateCustodyAccountSettings(std::string accountId,
                                                          CustodyAccountSettingsRequestBody body) const {
    return currentVersionVoidRequest(
        [accountId = std::move(accountId), body = std::move(body)](const URL& base) {
            return withJSONBody(
                makeRequest(notificationSettingsAccountPath(base, accountId, true, "notification-settings"),
                            URLRequestMethod::put, ""),
                body);
        });
}

// Offline answers: the file's content with what earlier writes sent laid over it.

const Bundle& VeslOfflineMocksNotificationSettings::appSettingsBundle() {
    // The bundle is looked up once, on first use, and kept. Without it no offline answer could be
    // read, so a missing bundle ends the process with a message instead of returning a reference
    // to nothing.
    static const Bundle bundle = [] {
        auto found = Bundle::main().bundle(bundleName);
        if (!found) {
            std::cerr << "unable to find bundle named VestrelSDK_VestrelAppSettings" << std::endl;
            std::abort();
        }
        return *found;
    }();
    return bundle;
}

// Uses the process-wide state, so instances made this way see each other's writes, and device
// deregistrations are kept in the same object. The other constructor takes a bundle and a state of
// the caller's choice.
VeslOfflineMocksNotificationSettings::VeslOfflineMocksNotificationSettings(
    std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocksNotificationSettings(std::move(serverConfig), appSettingsBundle(),
                                           OfflineNotificationSettings::shared()) {}

VeslOfflineMocksNotificationSettings::VeslOfflineMocksNotificationSettings(
    std::shared_ptr<ServerConfig> serverConfig, Bundle bundle,
    std::shared_ptr<OfflineNotificationSettings> state)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle))
    , state_(std::move(state)) {}

namespace {

/// A write that keeps what it sent when it is subscribed to, then succeeds at once.
template <class Apply> AnyPublisher<Void, Error> offlineSettingsWrite(Apply apply) {
    // Deferred runs the block for each subscription, so a write subscribed to twice is applied
    // twice. The updates passed in set values rather than add to them, so repeating one leaves the
    // same state.
    return Deferred([apply = std::move(apply)] {
        apply();
        // Kept by the bank, not answered yet.
        killPoint("backend.settingKept");
        // Just cannot fail; setFailureType only gives it the error type that the signature asks
        // for.
        return Just(Void{}).setFailureType<Error>();
    });
}

} // namespace

AnyPublisher<NotificationsChannelResponse, Error>
VeslOfflineMocksNotificationSettings::getNotificationChannels() const {
    // The overlay happens in map, when the file's content arrives, so a write made after this call
    // but before that moment is included. The lambda shares ownership of the state, so the
    // publisher does not depend on this object staying alive. The other reads below work the same
    // way.
    return mockPublisher<NotificationsChannelResponse>(bundle_, channelsFile)
        .map(
            [state = state_](NotificationsChannelResponse file) { return state->channels(std::move(file)); });
}

AnyPublisher<Void, Error> VeslOfflineMocksNotificationSettings::updateNotificationChannels(
    NotificationsChannelResponse channels) const {
    // The sent list is merged, not stored as a replacement, so channels missing from it keep their
    // earlier state.
    return offlineSettingsWrite(
        [state = state_, channels = std::move(channels)] { state->updateChannels(channels); });
}

AnyPublisher<ContractNotificationSettingsResponse, Error>
VeslOfflineMocksNotificationSettings::getContractNotificationSettings() const {
    // If the file cannot be read, map is skipped and the error reaches the subscriber unchanged.
    return mockPublisher<ContractNotificationSettingsResponse>(bundle_, contractSettingsFile)
        .map([state = state_](ContractNotificationSettingsResponse file) {
            return state->contractSettings(std::move(file));
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksNotificationSettings::updateContractNotificationSetting(
    bool enabled, appsettings::NotificationType type) const {
    // The argument order differs: this method takes the flag first, updateContractSetting the
    // type.
    return offlineSettingsWrite(
        [state = state_, enabled, type] { state->updateContractSetting(type, enabled); });
}

AnyPublisher<AccountNotificationSettings, Error>
VeslOfflineMocksNotificationSettings::getAccountNotificationSettings(std::string accountId) const {
    // One file answers for all accounts, and the id only selects which writes are laid over it.
    // Two accounts without writes therefore show the same settings.
    return mockPublisher<AccountNotificationSettings>(bundle_, accountSettingsFile)
        .map([state = state_, accountId = std::move(accountId)](AccountNotificationSettings file) {
            return state->accountSettings(accountId, std::move(file));
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksNotificationSettings::updateAccountNotificationSetting(
    std::string accountId, AccountNotificationSetting setting) const {
    // The write is kept under the account id and the setting's own type, so other types of the
    // account are untouched.
    return offlineSettingsWrite(
        [state = state_, accountId = std::move(accountId), setting = std::move(setting)] {
            state->updateAccountSetting(accountId, setting);
        });
}

AnyPublisher<AliasResponse, Error>
VeslOfflineMocksNotificationSettings::getAccountAlias(std::string accountId) const {
    // The false must match the one in updateAccountAlias, since the flag is part of the key under
    // which the alias is kept.
    return mockPublisher<AliasResponse>(bundle_, aliasFile)
        .map([state = state_, accountId = std::move(accountId)](AliasResponse file) {
            return state->alias(false, accountId, std::move(file));
        });
}

AnyPublisher<AliasResponse, Error>
VeslOfflineMocksNotificationSettings::getCustodyAccountAlias(std::string accountId) const {
    // The alias file is the same as for other accounts, so a custody account shows the same alias
    // as they do until one is written for it.
    return mockPublisher<AliasResponse>(bundle_, aliasFile)
        .map([state = state_, accountId = std::move(accountId)](AliasResponse file) {
            return state->alias(true, accountId, std::move(file));
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksNotificationSettings::updateAccountAlias(std::string accountId,
                                                                                   std::string alias) const {
    // The lambda is not mutable, so alias is copied into the state and not moved, which leaves it
    // whole for a further subscription.
    return offlineSettingsWrite([state = state_, accountId = std::move(accountId), alias = std::move(alias)] {
        state->updateAlias(false, accountId, alias);
    });
}

AnyPublisher<Void, Error>
VeslOfflineMocksNotificationSettings::updateCustodyAccountAlias(std::string accountId,
                                                                std::string alias) const {
    // With true as the flag, this leaves the alias of a non-custody account with the same id
    // alone.
    return offlineSettingsWrite([state = state_, accountId = std::move(accountId), alias = std::move(alias)] {
        state->updateAlias(true, accountId, alias);
    });
}

AnyPublisher<CustodyAccountSettingsResponse, Error>
VeslOfflineMocksNotificationSettings::getCustodyAccountSettings(std::string accountId) const {
    // The file's flags stand until a write for this account has set them, each on its own.
    return mockPublisher<CustodyAccountSettingsResponse>(bundle_, custodySettingsFile)
        .map([state = state_, accountId = std::move(accountId)](CustodyAccountSettingsResponse file) {
            return state->custodySettings(accountId, std::move(file));
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksNotificationSettings::updateCustodyAccountSettings(
    std::string accountId, CustodyAccountSettingsRequestBody body) const {
    // The body may set just one flag; the state then keeps the other as an earlier write left it.
    return offlineSettingsWrite([state = state_, accountId = std::move(accountId), body = std::move(body)] {
        state->updateCustodySettings(accountId, body);
    });
}

} // namespace hvk
