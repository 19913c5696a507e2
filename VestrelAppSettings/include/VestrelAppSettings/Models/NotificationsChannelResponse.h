#pragma once
// The contract's notification channels (text message, e-mail, push): the answer of GET
// "notification-channels" and, whole, the body of its PUT. A channel without address leaves
// "value" out of the JSON.
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct ChannelSetting {
    enum class ChannelType { sms, email, push };

    ChannelType type = ChannelType::sms;
    /// The phone number of the text-message channel, the address of the e-mail channel.
    std::optional<std::string> value;
    bool enabled = false;

    static constexpr auto codingKeys =
        json::keys(json::key("type", &ChannelSetting::type), json::key("value", &ChannelSetting::value),
                   json::key("enabled", &ChannelSetting::enabled));
    friend bool operator==(const ChannelSetting&, const ChannelSetting&) = default;
};

struct NotificationsChannelResponse {
    std::vector<ChannelSetting> channelSettings;

    static constexpr auto codingKeys =
        json::keys(json::key("channelSettings", &NotificationsChannelResponse::channelSettings));
    friend bool operator==(const NotificationsChannelResponse&,
                           const NotificationsChannelResponse&) = default;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::ChannelSetting::ChannelType> {
    using enum hvk::ChannelSetting::ChannelType;
    static constexpr std::array cases{std::pair{sms, std::string_view("TEXT_MESSAGE")},
                                      std::pair{email, std::string_view("EMAIL")},
                                      std::pair{push, std::string_view("MOBILE_PUSH")}};
};
