#pragma once
// The one fake of the notification-settings calls for the module's tests and the gallery. Reads
// answer at once with the values set here (or fail with the error set). Writes are recorded; they
// succeed at once, fail with `writeFailure`, or, with `holdWrites`, wait until the test finishes
// them with `finishWrite`, so a test can look at the screen while a write runs.
#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::appsettingstest {

struct FakeNotificationSettingsApi final : VeslApiNotificationSettingsProtocol {
    struct ContractWrite {
        bool enabled;
        NotificationType type;
    };

    NotificationsChannelResponse channels;
    std::optional<Error> channelsFailure;
    ContractNotificationSettingsResponse contractSettings;
    std::optional<Error> contractSettingsFailure;
    AccountNotificationSettings accountSettings;
    AliasResponse alias;
    CustodyAccountSettingsResponse custodySettings;

    std::optional<Error> writeFailure;
    bool holdWrites = false;

    mutable int channelReads = 0;
    mutable int contractSettingsReads = 0;
    mutable std::vector<ContractWrite> contractWrites;
    mutable std::vector<NotificationsChannelResponse> channelWrites;
    mutable std::vector<std::pair<std::string, AccountNotificationSetting>> accountWrites;
    mutable std::vector<std::pair<std::string, std::string>> aliasWrites;
    mutable std::vector<std::pair<std::string, CustodyAccountSettingsRequestBody>> custodyWrites;

    /// Ends the oldest held write: success without an error, else that failure.
    void finishWrite(std::optional<Error> failure = std::nullopt) {
        if (held_.empty())
            return;
        auto subject = held_.front();
        held_.pop_front();
        if (failure) {
            subject.send(Completion<Error>::failure(*failure));
            return;
        }
        subject.send();
        subject.send(Completion<Error>::finished());
    }
    std::size_t heldWrites() const { return held_.size(); }

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    AnyPublisher<NotificationsChannelResponse, Error> getNotificationChannels() const override {
        ++channelReads;
        return read(channels, channelsFailure);
    }
    AnyPublisher<Void, Error> updateNotificationChannels(NotificationsChannelResponse body) const override {
        channelWrites.push_back(std::move(body));
        return write();
    }
    AnyPublisher<ContractNotificationSettingsResponse, Error>
    getContractNotificationSettings() const override {
        ++contractSettingsReads;
        return read(contractSettings, contractSettingsFailure);
    }
    AnyPublisher<Void, Error> updateContractNotificationSetting(bool enabled,
                                                                NotificationType type) const override {
        contractWrites.push_back({enabled, type});
        return write();
    }
    AnyPublisher<AccountNotificationSettings, Error>
    getAccountNotificationSettings(std::string) const override {
        return read(accountSettings, std::nullopt);
    }
    AnyPublisher<Void, Error>
    updateAccountNotificationSetting(std::string accountId,
                                     AccountNotificationSetting setting) const override {
        accountWrites.emplace_back(std::move(accountId), std::move(setting));
        return write();
    }
    AnyPublisher<AliasResponse, Error> getAccountAlias(std::string) const override {
        return read(alias, std::nullopt);
    }
    AnyPublisher<AliasResponse, Error> getCustodyAccountAlias(std::string) const override {
        return read(alias, std::nullopt);
    }
    AnyPublisher<Void, Error> updateAccountAlias(std::string accountId, std::string text) const override {
        aliasWrites.emplace_back(std::move(accountId), std::move(text));
        return write();
    }
    AnyPublisher<Void, Error> updateCustodyAccountAlias(std::string accountId,
                                                        std::string text) const override {
        aliasWrites.emplace_back(std::move(accountId), std::move(text));
        return write();
    }
    AnyPublisher<CustodyAccountSettingsResponse, Error>
    getCustodyAccountSettings(std::string) const override {
        return read(custodySettings, std::nullopt);
    }
    AnyPublisher<Void, Error>
    updateCustodyAccountSettings(std::string accountId,
                                 CustodyAccountSettingsRequestBody body) const override {
        custodyWrites.emplace_back(std::move(accountId), std::move(body));
        return write();
    }

private:
    template <class T>
    static AnyPublisher<T, Error> read(const T& value, const std::optional<Error>& failure) {
        if (failure)
            return Fail<T>(*failure);
        return Just(value).template setFailureType<Error>();
    }
    AnyPublisher<Void, Error> write() const {
        if (holdWrites) {
            PassthroughSubject<Void, Error> subject;
            held_.push_back(subject);
            return subject;
        }
        if (writeFailure)
            return Fail<Void>(*writeFailure);
        return Just(Void{}).setFailureType<Error>();
    }

    mutable std::deque<PassthroughSubject<Void, Error>> held_;
};

} // namespace hvk::appsettingstest
