#pragma once
// The body of the test back-end's POST "login": who logs in, on which device, and how the test
// server is to run the second factor and transaction signing afterwards. Only ever encoded.
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk::testlogin {

enum class TokenImplementation { futuraePushTwoApp, futuraePushOneApp, crontoSign };
enum class TransactionVerificationType { default_, pushWithOpticalChallenge, mobile };
enum class SignAction { default_, accept, timeout, cancel, reject };
/// The login's own token types; not the transaction-signing `hvk::TokenType`.
enum class TokenType { pushWithOpticalChallenge, opticalChallenge };

/// Every case in declaration order, for the login screen's pickers.
inline constexpr std::array allTransactionVerificationTypes{
    TransactionVerificationType::default_, TransactionVerificationType::pushWithOpticalChallenge,
    TransactionVerificationType::mobile};
inline constexpr std::array allSignActions{SignAction::default_, SignAction::accept, SignAction::timeout,
                                           SignAction::cancel, SignAction::reject};
inline constexpr std::array allTokenTypes{TokenType::pushWithOpticalChallenge, TokenType::opticalChallenge};

struct AuthenticationRequestBody {
    std::string contract;
    std::optional<std::string> tenant;
    std::string deviceId;
    std::string devicesPreset = "ALL";
    std::string pwdNeeded = "N";
    std::string pelvaro = "TRUE";
    std::string serverDisplayStatus = "ACTIVE";
    SignAction signAction = SignAction::accept;
    TokenType tokenType = TokenType::opticalChallenge;
    TokenImplementation tokenImpl = TokenImplementation::futuraePushTwoApp;
    std::optional<TransactionVerificationType> transactionVerificationType;

    static constexpr auto codingKeys = json::keys(
        json::key("contract", &AuthenticationRequestBody::contract),
        json::key("tenant", &AuthenticationRequestBody::tenant),
        json::key("deviceId", &AuthenticationRequestBody::deviceId),
        json::key("devicesPreset", &AuthenticationRequestBody::devicesPreset),
        json::key("pwdNeeded", &AuthenticationRequestBody::pwdNeeded),
        json::key("pelvaro", &AuthenticationRequestBody::pelvaro),
        json::key("serverDisplayStatus", &AuthenticationRequestBody::serverDisplayStatus),
        json::key("signAction", &AuthenticationRequestBody::signAction),
        json::key("tokenType", &AuthenticationRequestBody::tokenType),
        json::key("tokenImpl", &AuthenticationRequestBody::tokenImpl),
        json::key("transactionVerificationType", &AuthenticationRequestBody::transactionVerificationType));
};

} // namespace hvk::testlogin

template <> struct hvk::json::RawValues<hvk::testlogin::TokenImplementation> {
    static constexpr std::array cases{
        std::pair{hvk::testlogin::TokenImplementation::futuraePushTwoApp,
                  std::string_view("FUTURAE_PUSH_TWO_APP")},
        std::pair{hvk::testlogin::TokenImplementation::futuraePushOneApp,
                  std::string_view("FUTURAE_PUSH_ONE_APP")},
        std::pair{hvk::testlogin::TokenImplementation::crontoSign, std::string_view("CRONTO_SIGN")}};
};

template <> struct hvk::json::RawValues<hvk::testlogin::TransactionVerificationType> {
    static constexpr std::array cases{
        std::pair{hvk::testlogin::TransactionVerificationType::default_, std::string_view("default")},
        std::pair{hvk::testlogin::TransactionVerificationType::pushWithOpticalChallenge,
                  std::string_view("PUSH_WITH_OPTICAL_CHALLENGE")},
        std::pair{hvk::testlogin::TransactionVerificationType::mobile, std::string_view("MOBILE")}};
};

template <> struct hvk::json::RawValues<hvk::testlogin::SignAction> {
    static constexpr std::array cases{
        std::pair{hvk::testlogin::SignAction::default_, std::string_view("default")},
        std::pair{hvk::testlogin::SignAction::accept, std::string_view("ACCEPT")},
        std::pair{hvk::testlogin::SignAction::timeout, std::string_view("TIMEOUT")},
        std::pair{hvk::testlogin::SignAction::cancel, std::string_view("CANCEL")},
        std::pair{hvk::testlogin::SignAction::reject, std::string_view("REJECT")}};
};

template <> struct hvk::json::RawValues<hvk::testlogin::TokenType> {
    static constexpr std::array cases{
        std::pair{hvk::testlogin::TokenType::pushWithOpticalChallenge,
                  std::string_view("PUSH_WITH_OPTICAL_CHALLENGE")},
        std::pair{hvk::testlogin::TokenType::opticalChallenge, std::string_view("OPTICAL_CHALLENGE")}};
};
