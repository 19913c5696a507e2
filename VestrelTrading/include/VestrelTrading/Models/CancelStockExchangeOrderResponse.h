#pragma once
// The back-end's answer to cancelling one stock-exchange order: the order's state afterwards and
// at most one message for the user. The nested types are the trading module's own, apart from the
// core user message although they share its vocabulary; neither enumeration takes unknown texts.
#include "VestrelCore/Models/SanityValue.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

struct CancelStockExchangeOrderResponse {
    enum class LevelType { EXCEPTION, WARNING, CONFIRM, CORRECTION, INFORMATION };
    enum class UserMessageType {
        defaultType,
        wrongType, // "WRONG_PAYMENT"
        wrongStockExchangeOrder,
        signPreconditionFailed,
        signatureRequired,
        confirmationRequired,
    };

    struct WrongStockExchangeMessage {
        std::optional<std::int64_t> aspectCode;
        std::optional<std::string> custodyAccountId;
        std::optional<std::string> custodyAccountPositionId;
        std::optional<std::string> event;
        std::optional<std::int64_t> level;

        friend bool operator==(const WrongStockExchangeMessage&, const WrongStockExchangeMessage&) = default;

        using W = WrongStockExchangeMessage;
        static constexpr auto codingKeys = json::keys(
            json::key("aspectCode", &W::aspectCode), json::key("custodyAccountId", &W::custodyAccountId),
            json::key("custodyAccountPositionId", &W::custodyAccountPositionId),
            json::key("event", &W::event), json::key("level", &W::level));
    };

    struct UserMessage {
        std::optional<std::int64_t> id;
        std::optional<std::string> text;
        std::optional<LevelType> level;
        std::optional<UserMessageType> userMessageType;
        std::optional<WrongStockExchangeMessage> wrongStockExchangeMessage;

        friend bool operator==(const UserMessage&, const UserMessage&) = default;

        using U = UserMessage;
        static constexpr auto codingKeys =
            json::keys(json::key("id", &U::id), json::key("text", &U::text), json::key("level", &U::level),
                       json::key("userMessageType", &U::userMessageType),
                       json::key("wrongStockExchangeMessage", &U::wrongStockExchangeMessage));
    };

    SanityValue sanityValue = SanityValue::dataComplete;
    std::optional<std::string> id;
    std::string state;
    std::optional<UserMessage> userMessage;

    friend bool operator==(const CancelStockExchangeOrderResponse&,
                           const CancelStockExchangeOrderResponse&) = default;

    using C = CancelStockExchangeOrderResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("sanityValue", &C::sanityValue), json::key("id", &C::id),
                   json::key("state", &C::state), json::key("userMessage", &C::userMessage));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::CancelStockExchangeOrderResponse::LevelType> {
    using enum hvk::CancelStockExchangeOrderResponse::LevelType;
    static constexpr std::array cases{std::pair{EXCEPTION, std::string_view("EXCEPTION")},
                                      std::pair{WARNING, std::string_view("WARNING")},
                                      std::pair{CONFIRM, std::string_view("CONFIRM")},
                                      std::pair{CORRECTION, std::string_view("CORRECTION")},
                                      std::pair{INFORMATION, std::string_view("INFORMATION")}};
};

template <> struct hvk::json::RawValues<hvk::CancelStockExchangeOrderResponse::UserMessageType> {
    using enum hvk::CancelStockExchangeOrderResponse::UserMessageType;
    static constexpr std::array cases{
        std::pair{defaultType, std::string_view("DEFAULT")},
        std::pair{wrongType, std::string_view("WRONG_PAYMENT")},
        std::pair{wrongStockExchangeOrder, std::string_view("WRONG_STOCK_EXCHANGE_ORDER")},
        std::pair{signPreconditionFailed, std::string_view("SIGN_PRECONDITION_FAILED")},
        std::pair{signatureRequired, std::string_view("SIGNATURE_REQUIRED")},
        std::pair{confirmationRequired, std::string_view("CONFIRMATION_REQUIRED")}};
};
