#pragma once
// The texts the service hands out and the SDK reads: online QR codes ("userId:token"), offline QR codes
// ("HVKSA2:" and a base64url JSON body), push payloads and session dictionaries. Parsers take any
// outside text and answer none for anything they cannot use.
#include "strongauth/StrongAuthService.h"
#include "strongauth/StrongAuthTypes.h"
#include "json/JSONValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk::strongauth {

inline constexpr std::size_t maxPayloadText = 8192;

struct OnlineQRCode {
    std::string userId;
    std::string sessionToken;
};

struct OfflineQRCode {
    std::string id;
    std::string userId;
    std::string nonce;
    StrongAuthExtraInfo extraInfo;
    double expiresAt = 0; // seconds since 1970
};

std::string formatOnlineQRCode(const OnlineQRCode& code);
std::optional<OnlineQRCode> parseOnlineQRCode(std::string_view text);
std::string formatOfflineQRCode(const OfflineQRCode& code);
std::optional<OfflineQRCode> parseOfflineQRCode(std::string_view text);
SDKQRCodeType classifyQRCode(std::string_view text);

struct PushMessage {
    enum class Kind { authentication, unenroll };
    Kind kind = Kind::authentication;
    std::string userId;
    std::string sessionId; // authentication only
    std::string deviceId;  // unenroll only
};

JSONValue formatPushPayload(const PushMessage& message);
std::optional<PushMessage> parsePushPayload(const JSONValue& payload);

/// The session as the SDK hands it over: "session_id", "user_id", "type", "timeout" and, when there
/// is extra info, "extra_info" as a list of {"key", "value"} objects.
JSONValue sessionDictionary(const StrongAuthSession& session);

/// A number in its shortest exact text.
std::string numberText(double value);
/// Ids, tokens and user ids in codes: 1..128 of letters, digits, '.', '_', '-', '@'.
bool isCodeToken(std::string_view text);

} // namespace hvk::strongauth
