#pragma once
// What the shell's fuzz targets require of every message to the page: a JSON object with a type.
#include "FuzzRequire.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <string_view>

namespace hvk::page_messages {

/// The message `text` as read; a broken promise is reported with the target's name.
inline JSONValue require(std::string_view text, const char* target) {
    JSONValue message;
    bool isJSON = true;
    try {
        message = JSONDecoder().decode<JSONValue>(text);
    } catch (const DecodingError&) {
        isJSON = false;
    }
    fuzzing::require(isJSON, target, "a message to the page is no JSON", text);
    const auto* type = message["t"];
    fuzzing::require(message.objectValue() && type && type->stringValue(), target,
                     "a message to the page has no type", text);
    return message;
}

} // namespace hvk::page_messages
