#pragma once
// Back-end fakes of the notification-settings screens: each call records what it was asked and
// answers when the test says so (or at once, where a test gives an answer up front).
#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/VeslApiDevicesProtocol.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::settingstest {

/// Answers the latest request when the test says so; keeps every request.
template <class Argument, class Output> struct PendingCalls {
    std::shared_ptr<std::vector<Argument>> requests = std::make_shared<std::vector<Argument>>();
    std::shared_ptr<std::vector<PassthroughSubject<Output, Error>>> answers =
        std::make_shared<std::vector<PassthroughSubject<Output, Error>>>();

    AnyPublisher<Output, Error> call(Argument argument) const {
        requests->push_back(std::move(argument));
        answers->emplace_back();
        return answers->back();
    }
    void succeed(const Output& value) const {
        answers->back().send(value);
        answers->back().send(Completion<Error>::finished());
    }
    void fail(const Error& error) const { answers->back().send(Completion<Error>::failure(error)); }
    std::size_t count() const { return requests->size(); }
};

inline Error settingsApiError(std::int64_t status, std::string title = "Abgelehnt") {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    return Error(error);
}

template <class T> AnyPublisher<T, Error> settingsUnused() {
    return Fail<T>(Error(APIError::general()));
}

struct FakeProfileApi final : profiletest::UnusedProfileApi {
    PendingCalls<Void, ContractResponse> contract;
    AnyPublisher<ContractResponse, Error> getContract() const override { return contract.call(Void{}); }
};

inline ContractResponse settingsContract(bool push, bool sms, bool email) {
    ContractResponse contract;
    contract.profileParameters.unotMobile = push;
    contract.profileParameters.unotSms = sms;
    contract.profileParameters.unotEmail = email;
    return contract;
}

struct FakeSettingsApi final : VeslApiNotificationSettingsProtocol {
    PendingCalls<Void, NotificationsChannelResponse> channels;
    PendingCalls<NotificationsChannelResponse, Void> updates;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<NotificationsChannelResponse, Error> getNotificationChannels() const override {
        return channels.call(Void{});
    }
    AnyPublisher<Void, Error> updateNotificationChannels(NotificationsChannelResponse body) const override {
        return updates.call(std::move(body));
    }
    AnyPublisher<ContractNotificationSettingsResponse, Error>
    getContractNotificationSettings() const override {
        return settingsUnused<ContractNotificationSettingsResponse>();
    }
    AnyPublisher<Void, Error>
    updateContractNotificationSetting(bool, appsettings::NotificationType) const override {
        return settingsUnused<Void>();
    }
    AnyPublisher<AccountNotificationSettings, Error>
    getAccountNotificationSettings(std::string) const override {
        return settingsUnused<AccountNotificationSettings>();
    }
    AnyPublisher<Void, Error> updateAccountNotificationSetting(std::string,
                                                               AccountNotificationSetting) const override {
        return settingsUnused<Void>();
    }
    AnyPublisher<AliasResponse, Error> getAccountAlias(std::string) const override {
        return settingsUnused<AliasResponse>();
    }
    AnyPublisher<AliasResponse, Error> getCustodyAccountAlias(std::string) const override {
        return settingsUnused<AliasResponse>();
    }
    AnyPublisher<Void, Error> updateAccountAlias(std::string, std::string) const override {
        return settingsUnused<Void>();
    }
    AnyPublisher<Void, Error> updateCustodyAccountAlias(std::string, std::string) const override {
        return settingsUnused<Void>();
    }
    AnyPublisher<CustodyAccountSettingsResponse, Error>
    getCustodyAccountSettings(std::string) const override {
        return settingsUnused<CustodyAccountSettingsResponse>();
    }
    AnyPublisher<Void, Error> updateCustodyAccountSettings(std::string,
                                                           CustodyAccountSettingsRequestBody) const override {
        return settingsUnused<Void>();
    }
};

struct FakeDevicesApi final : VeslApiDevicesProtocol {
    PendingCalls<Void, DevicesResponse> devices;
    PendingCalls<std::string, DeviceDeregisterResponse> deregistrations;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<DevicesResponse, Error> getRegisteredDevices(std::optional<std::string>) const override {
        return devices.call(Void{});
    }
    AnyPublisher<Void, Error> registerDevice(DeviceRegisterRequestBody::Device) const override {
        return settingsUnused<Void>();
    }
    AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string deviceId) const override {
        return deregistrations.call(std::move(deviceId));
    }
};

inline DevicesResponse::PushRegisteredDevice settingsDevice(std::string id, std::optional<std::string> alias,
                                                            std::string type = "iPhone") {
    return {{std::move(alias), "Apple", std::move(id), std::move(type)}, "app"};
}

/// Loaders forget their input while nobody is logged in.
struct SettingsLoggedIn {
    SettingsLoggedIn() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    ~SettingsLoggedIn() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    SettingsLoggedIn(const SettingsLoggedIn&) = delete;
    SettingsLoggedIn& operator=(const SettingsLoggedIn&) = delete;
};

} // namespace hvk::settingstest
