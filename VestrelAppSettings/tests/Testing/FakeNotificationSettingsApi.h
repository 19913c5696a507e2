#pragma once
// A notification-settings client whose every call waits until the test answers or fails it; it
// records each request with its account id and body. Tests of the settings screens share it.
#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::appsettingstest {

/// The session is logged in while it lives: loaders forget their input at a session's end.
struct LoggedInSession {
    LoggedInSession() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    ~LoggedInSession() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    LoggedInSession(const LoggedInSession&) = delete;
    LoggedInSession& operator=(const LoggedInSession&) = delete;
};

inline Error apiError(std::int64_t status, std::string title = "Speichern fehlgeschlagen") {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    error.detail = "Bitte versuchen Sie es später erneut.";
    return Error(error);
}

/// One recorded call: the operation, the account id (empty without one) and the body as text.
struct RecordedCall {
    std::string operation;
    std::string accountId;
    std::string body;
    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
};

class FakeNotificationSettingsApi final : public VeslApiNotificationSettingsProtocol {
public:
    mutable std::vector<RecordedCall> calls;
    mutable testing::PendingCalls<NotificationsChannelResponse> channels;
    mutable testing::PendingCalls<ContractNotificationSettingsResponse> contractSettings;
    mutable testing::PendingCalls<AccountNotificationSettings> accountSettings;
    mutable testing::PendingCalls<CustodyAccountSettingsResponse> custodySettings;
    mutable testing::PendingCalls<AliasResponse> aliases;
    mutable testing::PendingCalls<Void> writes;
    /// The contract switches written, with their types, in order.
    mutable std::vector<std::pair<bool, appsettings::NotificationType>> contractWrites;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    /// The calls of one operation, in order.
    std::vector<RecordedCall> callsOf(const std::string& operation) const {
        std::vector<RecordedCall> found;
        for (const auto& call : calls)
            if (call.operation == operation)
                found.push_back(call);
        return found;
    }

    AnyPublisher<NotificationsChannelResponse, Error> getNotificationChannels() const override {
        calls.push_back({"getNotificationChannels", "", ""});
        return channels.next();
    }
    AnyPublisher<Void, Error> updateNotificationChannels(NotificationsChannelResponse value) const override {
        calls.push_back({"updateNotificationChannels", "", std::to_string(value.channelSettings.size())});
        return writes.next();
    }
    AnyPublisher<ContractNotificationSettingsResponse, Error>
    getContractNotificationSettings() const override {
        calls.push_back({"getContractNotificationSettings", "", ""});
        return contractSettings.next();
    }
    AnyPublisher<Void, Error>
    updateContractNotificationSetting(bool enabled, appsettings::NotificationType type) const override {
        calls.push_back({"updateContractNotificationSetting", "", enabled ? "true" : "false"});
        contractWrites.emplace_back(enabled, type);
        return writes.next();
    }
    AnyPublisher<AccountNotificationSettings, Error>
    getAccountNotificationSettings(std::string id) const override {
        calls.push_back({"getAccountNotificationSettings", std::move(id), ""});
        return accountSettings.next();
    }
    AnyPublisher<Void, Error>
    updateAccountNotificationSetting(std::string id, AccountNotificationSetting setting) const override {
        calls.push_back({"updateAccountNotificationSetting", std::move(id), describe(setting)});
        return writes.next();
    }
    AnyPublisher<AliasResponse, Error> getAccountAlias(std::string id) const override {
        calls.push_back({"getAccountAlias", std::move(id), ""});
        return aliases.next();
    }
    AnyPublisher<AliasResponse, Error> getCustodyAccountAlias(std::string id) const override {
        calls.push_back({"getCustodyAccountAlias", std::move(id), ""});
        return aliases.next();
    }
    AnyPublisher<Void, Error> updateAccountAlias(std::string id, std::string alias) const override {
        calls.push_back({"updateAccountAlias", std::move(id), std::move(alias)});
        return writes.next();
    }
    AnyPublisher<Void, Error> updateCustodyAccountAlias(std::string id, std::string alias) const override {
        calls.push_back({"updateCustodyAccountAlias", std::move(id), std::move(alias)});
        return writes.next();
    }
    AnyPublisher<CustodyAccountSettingsResponse, Error>
    getCustodyAccountSettings(std::string id) const override {
        calls.push_back({"getCustodyAccountSettings", std::move(id), ""});
        return custodySettings.next();
    }
    AnyPublisher<Void, Error>
    updateCustodyAccountSettings(std::string id, CustodyAccountSettingsRequestBody body) const override {
        calls.push_back({"updateCustodyAccountSettings", std::move(id), describe(body)});
        return writes.next();
    }

    /// "CREDIT_GREATER_THAN 500.00 CHF", or the kind alone without amount.
    static std::string describe(const AccountNotificationSetting& setting) {
        static const char* kinds[] = {"CREDIT_GREATER_THAN", "DEBIT_GREATER_THAN", "BALANCE_LESS_THAN",
                                      "BALANCE_GREATER_THAN"};
        std::string text = kinds[setting.id() - 1];
        if (setting.amount)
            text += " " + setting.amount->value.description() + " " + setting.amount->currency;
        return text;
    }
    /// "buy=true", "sell=false", both joined by a space; empty for an empty body.
    static std::string describe(const CustodyAccountSettingsRequestBody& body) {
        std::string text;
        if (body.buyOrderEnabled)
            text += std::string("buy=") + (*body.buyOrderEnabled ? "true" : "false");
        if (body.sellOrderEnabled)
            text +=
                std::string(text.empty() ? "" : " ") + "sell=" + (*body.sellOrderEnabled ? "true" : "false");
        return text;
    }
};

} // namespace hvk::appsettingstest
