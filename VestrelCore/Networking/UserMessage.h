/*
 * Describes a back-end message as plain optional fields, with tables that tie the members to JSON
 * keys and the enumerators to their wire texts. The equality operator and the `std::hash`
 * specialisation at the end work on the same four fields and have to change together, or hashed
 * containers stop finding equal messages.
 */
#pragma once
// `UserMessage`: one message of the back-end for the user, with its level and kind.
#include "json/Coding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

/// The stock-exchange detail of a user message; its `level` is a number.
struct StockExchangeMessage {
    std::optional<std::int64_t> aspectCode;
    std::optional<std::int64_t> level;
    std::optional<std::string> custodyAccountId;
    std::optional<std::string> custodyAccountPositionId;
    std::optional<std::string> event;

    static constexpr auto codingKeys =
        json::keys(json::key("aspectCode", &StockExchangeMessage::aspectCode),
                   json::key("level", &StockExchangeMessage::level),
                   json::key("custodyAccountId", &StockExchangeMessage::custodyAccountId),
                   json::key("custodyAccountPositionId", &StockExchangeMessage::custodyAccountPositionId),
                   json::key("event", &StockExchangeMessage::event));
};

struct UserMessage {
    // The wire text comes from the `RawValues` table below, not from the enumerator's position, so
    // reordering changes only hash values. A new enumerator needs its own row there.
    enum class Level { EXCEPTION, WARNING, CONFIRM, CORRECTION, INFORMATION };
    enum class MessageType {
        DEFAULT,
        wrongPayment,
        wrongStockExchangeOrder,
        signPreconditionFailed,
        signatureRequired,
        confirmationRequired,
    };

    std::optional<std::int64_t> id;
    std::optional<std::string> text;
    std::optional<Level> level;
    std::optional<MessageType> userMessageType;
    std::optional<StockExchangeMessage> wrongStockExchangeMessage;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &UserMessage::id), json::key("text", &UserMessage::text),
        json::key("level", &UserMessage::level), json::key("userMessageType", &UserMessage::userMessageType),
        json::key("wrongStockExchangeMessage", &UserMessage::wrongStockExchangeMessage));

    /// Identity, equality and hash use `id`, `userMessageType`, `level` and `text` only.
    friend bool operator==(const UserMessage& a, const UserMessage& b) {
        // `wrongStockExchangeMessage` is left out, so two messages that differ only in that detail
        // are equal and a hashed set keeps just one of them. Two empty optionals compare equal, so
        // messages without an id are still told apart by kind, level and text.
        return a.id == b.id && a.userMessageType == b.userMessageType && a.level == b.level &&
               a.text == b.text;
    }
};

// The specialisation follows the struct because it needs the nested enum, and it must be declared
// before any use that would instantiate the general template.
template <> struct json::RawValues<UserMessage::Level> {
    static constexpr std::array cases{
        std::pair{UserMessage::Level::EXCEPTION, std::string_view("EXCEPTION")},
        std::pair{UserMessage::Level::WARNING, std::string_view("WARNING")},
        std::pair{UserMessage::Level::CONFIRM, std::string_view("CONFIRM")},
        std::pair{UserMessage::Level::CORRECTION, std::string_view("CORRECTION")},
        std::pair{UserMessage::Level::INFORMATION, std::string_view("INFORMATION")},
    };
};

template <> struct json::RawValues<UserMessage::MessageType> {
    static constexpr std::array cases{
        std::pair{UserMessage::MessageType::DEFAULT, std::string_view("DEFAULT")},
        std::pair{UserMessage::MessageType::wrongPayment, std::string_view("WRONG_PAYMENT")},
        std::pair{UserMessage::MessageType::wrongStockExchangeOrder,
                  std::string_view("WRONG_STOCK_EXCHANGE_ORDER")},
        std::pair{UserMessage::MessageType::signPreconditionFailed,
                  std::string_view("SIGN_PRECONDITION_FAILED")},
        std::pair{UserMessage::MessageType::signatureRequired, std::string_view("SIGNATURE_REQUIRED")},
        std::pair{UserMessage::MessageType::confirmationRequired, std::string_view("CONFIRMATION_REQUIRED")},
    };
};

} // namespace hvk

template <> struct std::hash<hvk::UserMessage> {
    std::size_t operator()(const hvk::UserMessage& message) const noexcept {
        std::size_t seed = 0;
        auto mix = [&seed](std::size_t value) {
            // The shifts of the running seed make the result depend on the order of the calls, so
            // the same numbers in other fields usually hash differently. The added constant lets a
            // value of 0 change even a seed of 0.
            seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        // An absent id mixes in a fixed number. An id that hashes to the same number only costs a
        // collision, since `operator==` still separates the two.
        mix(message.id ? std::hash<std::int64_t>{}(*message.id) : 0x51);
        // Adding 1 keeps 0 free for an absent kind: none gives 0, `DEFAULT` 1 and `wrongPayment`
        // 2. The level below works alike, from `EXCEPTION` as 1 to `INFORMATION` as 5.
        mix(message.userMessageType ? std::size_t(*message.userMessageType) + 1 : 0);
        mix(message.level ? std::size_t(*message.level) + 1 : 0);
        mix(message.text ? std::hash<std::string>{}(*message.text) : 0x52);
        return seed;
    }
};
