#include "VestrelOneApp/Push/PushPayload.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvk {

namespace {

std::optional<JSONValue> jsonOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value))
        return JSONValue::string(*text);
    if (const auto* text = std::any_cast<const char*>(&value))
        return *text ? std::optional(JSONValue::string(*text)) : std::nullopt;
    if (const auto* flag = std::any_cast<bool>(&value))
        return JSONValue::boolean(*flag);
    if (const auto* number = std::any_cast<int>(&value))
        return JSONValue::number(std::to_string(*number));
    if (const auto* number = std::any_cast<std::int64_t>(&value))
        return JSONValue::number(std::to_string(*number));
    if (const auto* number = std::any_cast<double>(&value))
        return JSONValue::number(std::to_string(*number));
    if (const auto* nested = std::any_cast<NotificationUserInfo>(&value))
        return pushPayloadJSON(*nested);
    if (const auto* list = std::any_cast<std::vector<std::any>>(&value)) {
        JSONValue::Array elements;
        for (const auto& element : *list)
            if (auto json = jsonOf(element))
                elements.push_back(std::move(*json));
        return JSONValue::array(std::move(elements));
    }
    return std::nullopt;
}

std::any numberOf(const std::string& text) {
    if (text.find_first_of(".eE") == std::string::npos) {
        try {
            return static_cast<std::int64_t>(std::stoll(text));
        } catch (const std::exception&) { // beyond 64 bits: kept as a double
        }
    }
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return {};
    }
}

std::any anyOf(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValue::Kind::null:
        return {};
    case JSONValue::Kind::boolean:
        return *value.boolValue();
    case JSONValue::Kind::number:
        return numberOf(*value.numberText());
    case JSONValue::Kind::string:
        return *value.stringValue();
    case JSONValue::Kind::array: {
        std::vector<std::any> elements;
        for (const auto& element : *value.arrayValue())
            elements.push_back(anyOf(element));
        return elements;
    }
    case JSONValue::Kind::object:
        return pushUserInfo(value);
    }
    return {};
}

} // namespace

JSONValue pushPayloadJSON(const NotificationUserInfo& userInfo) {
    JSONValue::Object members;
    for (const auto& [key, value] : userInfo)
        if (auto json = jsonOf(value))
            members.push_back({key, std::move(*json)});
    return JSONValue::object(std::move(members));
}

NotificationUserInfo pushUserInfo(const JSONValue& payload) {
    NotificationUserInfo userInfo;
    if (const auto* members = payload.objectValue())
        for (const auto& member : *members)
            userInfo.insert_or_assign(member.key, anyOf(member.value)); // the last one counts, as in JSON
    return userInfo;
}

} // namespace hvk
