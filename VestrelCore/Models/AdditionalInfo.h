#pragma once
// `AdditionalInfo`: an optional note for the user that some back-end answers carry beside their
// data. The texts are kept as the server sends them; the receiving feature decides what to show.
#include "json/CodingKeys.h"

#include <optional>
#include <string>

namespace hvk {

struct AdditionalInfoMessage {
    std::string type; // any text, not checked
    std::optional<std::string> additionalMessage;
    std::optional<std::string> id;

    static constexpr auto codingKeys =
        json::keys(json::key("type", &AdditionalInfoMessage::type),
                   json::key("additionalMessage", &AdditionalInfoMessage::additionalMessage),
                   json::key("id", &AdditionalInfoMessage::id));
};

struct AdditionalInfo {
    std::optional<AdditionalInfoMessage> message;

    static constexpr auto codingKeys = json::keys(json::key("message", &AdditionalInfo::message));
};

} // namespace hvk
