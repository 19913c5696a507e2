#pragma once
// The contract-wide notification switches: the answer of GET "contract/notification-settings".
// A switch is changed by PUT "contract/notification-settings/" + the raw value of its type.
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

// The one-app module has a `NotificationType` of its own (how a signing is announced); this one
// lives apart in `appsettings`, so the two never meet in one program.
namespace appsettings {
enum class NotificationType { cancelOrder, eDocument, paymentVisa, rateChange, secureEmail };
} // namespace appsettings

struct NotificationSetting {
    appsettings::NotificationType type = appsettings::NotificationType::cancelOrder;
    bool enabled = false;

    static constexpr auto codingKeys = json::keys(json::key("type", &NotificationSetting::type),
                                                  json::key("enabled", &NotificationSetting::enabled));
    friend bool operator==(const NotificationSetting&, const NotificationSetting&) = default;
};

struct ContractNotificationSettingsResponse {
    std::vector<NotificationSetting> notificationSettings;

    static constexpr auto codingKeys = json::keys(
        json::key("notificationSettings", &ContractNotificationSettingsResponse::notificationSettings));
    friend bool operator==(const ContractNotificationSettingsResponse&,
                           const ContractNotificationSettingsResponse&) = default;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::appsettings::NotificationType> {
    using enum hvk::appsettings::NotificationType;
    static constexpr std::array cases{std::pair{cancelOrder, std::string_view("CANCEL_ORDER")},
                                      std::pair{eDocument, std::string_view("EDOCUMENT")},
                                      std::pair{paymentVisa, std::string_view("PAYMENT_VISA")},
                                      std::pair{rateChange, std::string_view("RATE_CHANGE")},
                                      std::pair{secureEmail, std::string_view("SECUREMAIL")}};
};
