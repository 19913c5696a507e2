#pragma once
// What the shell's fuzz targets require of every message to the page: a JSON object with a type.
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace hvk::page_messages {

/// The message `text` as read; reports the broken promise with the target's name and aborts when
/// it is no JSON object with a text type.
inline JSONValue require(std::string_view text, const char* target) {
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s: a message to the page %s: %.*s\n", target, what,
                     static_cast<int>(std::min<std::size_t>(text.size(), 300)), text.data());
        std::abort();
    };
    JSONValue message;
    try {
        message = JSONDecoder().decode<JSONValue>(text);
    } catch (const DecodingError&) {
        fail("is no JSON");
    }
    const auto* type = message["t"];
    if (!message.objectValue() || !type || !type->stringValue())
        fail("has no type");
    return message;
}

} // namespace hvk::page_messages
