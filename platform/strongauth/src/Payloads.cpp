#include "Payloads.h"

#include "foundation/Base64.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <charconv>
#include <cmath>

namespace hvk::strongauth {
namespace {

constexpr std::string_view offlinePrefix = "HVKSA2:";
constexpr std::size_t maxExtraRows = 64;

const std::string* stringMember(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object[key];
    return value ? value->stringValue() : nullptr;
}

std::optional<double> numberMember(const JSONValue& object, std::string_view key) {
    const JSONValue* value = object[key];
    const std::string* text = value ? value->numberText() : nullptr;
    if (!text)
        return std::nullopt;
    double number = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

JSONValue extraInfoValue(const StrongAuthExtraInfo& extraInfo) {
    JSONValue::Array rows;
    for (const auto& [key, value] : extraInfo)
        rows.push_back(
            JSONValue::object({{"key", JSONValue::string(key)}, {"value", JSONValue::string(value)}}));
    return JSONValue::array(std::move(rows));
}

std::optional<StrongAuthExtraInfo> extraInfoFrom(const JSONValue& value) {
    const auto* rows = value.arrayValue();
    if (!rows || rows->size() > maxExtraRows)
        return std::nullopt;
    StrongAuthExtraInfo info;
    for (const auto& row : *rows) {
        const std::string* key = stringMember(row, "key");
        const std::string* text = stringMember(row, "value");
        if (!key || !text)
            return std::nullopt;
        info.emplace_back(*key, *text);
    }
    return info;
}

} // namespace

std::string numberText(double value) {
    char buffer[512]; // the longest fixed text of a double has some 330 characters
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

bool isCodeToken(std::string_view text) {
    if (text.empty() || text.size() > 128)
        return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-' || c == '@';
        if (!ok)
            return false;
    }
    return true;
}

std::string formatOnlineQRCode(const OnlineQRCode& code) {
    return code.userId + ":" + code.sessionToken;
}

std::optional<OnlineQRCode> parseOnlineQRCode(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || text.starts_with(offlinePrefix))
        return std::nullopt;
    auto userId = text.substr(0, colon);
    auto token = text.substr(colon + 1);
    if (!isCodeToken(userId) || !isCodeToken(token))
        return std::nullopt;
    return OnlineQRCode{std::string(userId), std::string(token)};
}

std::string formatOfflineQRCode(const OfflineQRCode& code) {
    JSONValue body = JSONValue::object({
        {"id", JSONValue::string(code.id)},
        {"user_id", JSONValue::string(code.userId)},
        {"nonce", JSONValue::string(code.nonce)},
        {"extra_info", extraInfoValue(code.extraInfo)},
        {"expires", JSONValue::number(numberText(code.expiresAt))},
    });
    return std::string(offlinePrefix) + base64urlEncoded(JSONEncoder().encode(body));
}

std::optional<OfflineQRCode> parseOfflineQRCode(std::string_view text) {
    if (text.size() > maxPayloadText || !text.starts_with(offlinePrefix))
        return std::nullopt;
    auto bytes = base64urlDecoded(text.substr(offlinePrefix.size()));
    if (!bytes)
        return std::nullopt;
    JSONValue body;
    try {
        body = JSONDecoder().decode<JSONValue>(stringFromData(*bytes));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::string* id = stringMember(body, "id");
    const std::string* userId = stringMember(body, "user_id");
    const std::string* nonce = stringMember(body, "nonce");
    const JSONValue* rows = body["extra_info"];
    auto expires = numberMember(body, "expires");
    if (!id || !userId || !nonce || !rows || !expires || !isCodeToken(*id) || !isCodeToken(*userId) ||
        !isCodeToken(*nonce))
        return std::nullopt;
    auto extraInfo = extraInfoFrom(*rows);
    if (!extraInfo)
        return std::nullopt;
    return OfflineQRCode{*id, *userId, *nonce, std::move(*extraInfo), *expires};
}

SDKQRCodeType classifyQRCode(std::string_view text) {
    if (parseOfflineQRCode(text))
        return SDKQRCodeType::offline;
    if (parseOnlineQRCode(text))
        return SDKQRCodeType::online;
    return SDKQRCodeType::invalid;
}

JSONValue formatPushPayload(const PushMessage& message) {
    const auto alert =
        JSONValue::object({{"alert", JSONValue::string(message.kind == PushMessage::Kind::authentication
                                                           ? "Confirm the request"
                                                           : "This device was removed")}});
    if (message.kind == PushMessage::Kind::authentication)
        return JSONValue::object({{"aps", alert},
                                  {"notification_type", JSONValue::string("auth")},
                                  {"session_id", JSONValue::string(message.sessionId)},
                                  {"user_id", JSONValue::string(message.userId)}});
    return JSONValue::object({{"aps", alert},
                              {"notification_type", JSONValue::string("unenroll")},
                              {"user_id", JSONValue::string(message.userId)},
                              {"device_id", JSONValue::string(message.deviceId)}});
}

std::optional<PushMessage> parsePushPayload(const JSONValue& payload) {
    const std::string* kind = stringMember(payload, "notification_type");
    const std::string* userId = stringMember(payload, "user_id");
    if (!kind || !userId || !isCodeToken(*userId))
        return std::nullopt;
    if (*kind == "auth") {
        const std::string* sessionId = stringMember(payload, "session_id");
        if (!sessionId || !isCodeToken(*sessionId))
            return std::nullopt;
        return PushMessage{PushMessage::Kind::authentication, *userId, *sessionId, {}};
    }
    if (*kind == "unenroll") {
        const std::string* deviceId = stringMember(payload, "device_id");
        if (!deviceId || !isCodeToken(*deviceId))
            return std::nullopt;
        return PushMessage{PushMessage::Kind::unenroll, *userId, {}, *deviceId};
    }
    return std::nullopt;
}

JSONValue sessionDictionary(const StrongAuthSession& session) {
    JSONValue::Object members{
        {"session_id", JSONValue::string(session.sessionId)},
        {"user_id", JSONValue::string(session.userId)},
        {"type", JSONValue::string(session.type)},
        {"timeout", JSONValue::number(numberText(session.timeout))},
    };
    if (session.extraInfo)
        members.push_back({"extra_info", extraInfoValue(*session.extraInfo)});
    return JSONValue::object(std::move(members));
}

} // namespace hvk::strongauth
