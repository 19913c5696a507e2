#pragma once
// The amount alerts of an ordinary account: the answer of GET "accounts/<id>/notification-settings";
// one alert alone is the body of its PUT. An alert without threshold leaves "amount" out.
#include "VestrelCore/Models/Amount.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct AccountNotificationSetting {
    enum class NotificationType { creditGreaterThan, debitGreaterThan, balanceLessThan, balanceGreaterThan };

    std::optional<Amount> amount;
    NotificationType notificationType = NotificationType::creditGreaterThan;

    /// 1 to 4 by the kind alone (credit, debit, balance below, balance above): two alerts of one
    /// kind share it.
    int id() const { return static_cast<int>(notificationType) + 1; }

    static constexpr auto codingKeys =
        json::keys(json::key("amount", &AccountNotificationSetting::amount),
                   json::key("notificationType", &AccountNotificationSetting::notificationType));
    friend bool operator==(const AccountNotificationSetting&, const AccountNotificationSetting&) = default;
};

struct AccountNotificationSettings {
    std::vector<AccountNotificationSetting> accountNotificationSettings;

    static constexpr auto codingKeys = json::keys(
        json::key("accountNotificationSettings", &AccountNotificationSettings::accountNotificationSettings));
    friend bool operator==(const AccountNotificationSettings&, const AccountNotificationSettings&) = default;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::AccountNotificationSetting::NotificationType> {
    using enum hvk::AccountNotificationSetting::NotificationType;
    static constexpr std::array cases{
        std::pair{creditGreaterThan, std::string_view("CREDIT_GREATER_THAN")},
        std::pair{debitGreaterThan, std::string_view("DEBIT_GREATER_THAN")},
        std::pair{balanceLessThan, std::string_view("BALANCE_LESS_THAN")},
        std::pair{balanceGreaterThan, std::string_view("BALANCE_GREATER_THAN")}};
};
