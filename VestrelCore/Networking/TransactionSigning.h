#pragma once
// The wire types of the three transaction-signing calls.
#include "foundation/URL.h"
#include "json/Coding.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

/// The kind of token a signature needs; only its raw value travels, and only from the back-end.
enum class TokenType {
    mTan,
    mobileOnly,
    opticalChallenge,
    gridcard,
    smartcard,
    ast,
    otp,
    severDisplay,
    pushWithOpticalChallenge,
    keyfile,
    certificate,
    certificateSw,
    basicAuth,
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::TokenType> {
    static constexpr std::array cases{
        std::pair{hvk::TokenType::mTan, std::string_view("M_TAN")},
        std::pair{hvk::TokenType::mobileOnly, std::string_view("MOBILE_ONLY")},
        std::pair{hvk::TokenType::opticalChallenge, std::string_view("OPTICAL_CHALLENGE")},
        std::pair{hvk::TokenType::gridcard, std::string_view("GRIDCARD")},
        std::pair{hvk::TokenType::smartcard, std::string_view("SMARTCARD")},
        std::pair{hvk::TokenType::ast, std::string_view("AST")},
        std::pair{hvk::TokenType::otp, std::string_view("OTP")},
        std::pair{hvk::TokenType::severDisplay, std::string_view("SERVER_DISPLAY")},
        std::pair{hvk::TokenType::pushWithOpticalChallenge, std::string_view("PUSH_WITH_OPTICAL_CHALLENGE")},
        std::pair{hvk::TokenType::keyfile, std::string_view("KEYFILE")},
        std::pair{hvk::TokenType::certificate, std::string_view("CERTIFICATE")},
        std::pair{hvk::TokenType::certificateSw, std::string_view("CERTIFICATE_SW")},
        std::pair{hvk::TokenType::basicAuth, std::string_view("BASIC_AUTH")},
    };
};

namespace hvk {

inline std::string_view rawValue(TokenType type) { return json::rawValue(type); }
/// Exact match of the raw value; none for any other text.
inline std::optional<TokenType> tokenType(std::string_view raw) { return json::enumFromRawValue<TokenType>(raw); }

struct TransactionVerification {
    TokenType tokenType = TokenType::pushWithOpticalChallenge;
    /// Null and missing alike leave it empty; a text that is no URL fails the answer.
    std::optional<URL> uri;

    static TransactionVerification decode(json::KeyedDecodingContainer& container);
    friend bool operator==(const TransactionVerification&, const TransactionVerification&) = default;
};

/// The answer of "sign/initiate"; every field is required.
struct SignatureInitiateResponseBody {
    TransactionVerification transactionVerification;
    TokenType tokenType = TokenType::pushWithOpticalChallenge;
    bool canRememberSignature = false;

    static constexpr auto codingKeys =
        json::keys(json::key("transactionVerification", &SignatureInitiateResponseBody::transactionVerification),
                   json::key("tokenType", &SignatureInitiateResponseBody::tokenType),
                   json::key("canRememberSignature", &SignatureInitiateResponseBody::canRememberSignature));
    friend bool operator==(const SignatureInitiateResponseBody&, const SignatureInitiateResponseBody&) = default;
};

/// The body of "sign", keys exactly as the fields are named.
struct SignTransactionRequestBody {
    std::string token;
    bool rememberSignature = false;

    static constexpr auto codingKeys = json::keys(json::key("token", &SignTransactionRequestBody::token),
                                                  json::key("rememberSignature", &SignTransactionRequestBody::rememberSignature));
};

} // namespace hvk
